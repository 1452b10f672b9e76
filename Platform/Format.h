// Composite formatting in the style "{0} of {1:X2}" (g++ 12 has no std::format), and ToText.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace Platform {

// Shortest text that reads back to the same value ("0.5", "1E+20" is written "1e+20").
std::string ToText(double value);
std::string ToText(float value);
inline std::string ToText(bool value) { return value ? "True" : "False"; }
inline std::string ToText(std::string_view value) { return std::string(value); }
inline std::string ToText(const std::string& value) { return value; }
inline std::string ToText(const char* value) { return value ? std::string(value) : std::string(); }

// Outside text made safe for a message: printable ASCII as it is, every other byte as \xNN (so a line is
// plain ASCII whatever the bytes were), cut after `maxBytes` bytes of the text with "...".
std::string EscapedText(std::string_view text, std::size_t maxBytes);
// The same in double quotes, with '"' and '\' escaped too.
std::string QuotedText(std::string_view text, std::size_t maxBytes);
// Appends the UTF-8 form of a code point (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t code);

namespace detail {

struct FormatArg {
  enum class Kind { Signed, Unsigned, Floating, Text } kind;
  std::int64_t i = 0;
  std::uint64_t u = 0;
  double d = 0;
  std::string text;
};

template <typename T>
FormatArg MakeArg(const T& value) {
  using U = std::decay_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return {FormatArg::Kind::Text, 0, 0, 0, ToText(value)};
  } else if constexpr (std::is_enum_v<U>) {
    return {FormatArg::Kind::Signed, static_cast<std::int64_t>(value), 0, 0, {}};
  } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
    return {FormatArg::Kind::Signed, static_cast<std::int64_t>(value), 0, 0, {}};
  } else if constexpr (std::is_integral_v<U>) {
    return {FormatArg::Kind::Unsigned, 0, static_cast<std::uint64_t>(value), 0, {}};
  } else if constexpr (std::is_floating_point_v<U>) {
    return {FormatArg::Kind::Floating, 0, 0, static_cast<double>(value), ToText(value)};
  } else {
    return {FormatArg::Kind::Text, 0, 0, 0, ToText(value)};
  }
}

std::string FormatImpl(std::string_view pattern, const FormatArg* args, std::size_t count);

}  // namespace detail

// "{N}" or "{N:option}" picks argument N; "{{" and "}}" are literal braces. Options: X/x (hex, optional
// width: X2), D (zero-padded width), F/N (fixed decimals: F2). An index out of range is kept as written.
template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    return detail::FormatImpl(pattern, nullptr, 0);
  } else {
    const detail::FormatArg list[] = {detail::MakeArg(args)...};
    return detail::FormatImpl(pattern, list, sizeof...(Args));
  }
}

}  // namespace Platform
