// Names of enumeration values, declared once per enumeration with TOLPA_ENUM_NAMES, for texts and dumps.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Platform::Reflection {

// Specialised by TOLPA_ENUM_NAMES; an enumeration without names has none.
template <typename E>
struct EnumNames;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::VALUES; };

// The declared name of the value; nullopt for a value without one.
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
  for (const auto& [each, name] : EnumNames<E>::VALUES) {
    if (each == value) return name;
  }
  return std::nullopt;
}

// The declared name, or the number when the value has none (as a value outside the declared set prints).
template <NamedEnum E>
std::string EnumText(E value) {
  if (auto name = EnumName(value)) return std::string(*name);
  return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<E>>(value)));
}

// The value named `name` (exact match); nullopt when no value has that name.
template <NamedEnum E>
constexpr std::optional<E> EnumParse(std::string_view name) {
  for (const auto& [each, text] : EnumNames<E>::VALUES) {
    if (text == name) return each;
  }
  return std::nullopt;
}

}  // namespace Platform::Reflection

// Declares the value names of ENUM at global scope: TOLPA_ENUM_NAMES(Quarn::ELogLevel, {Quarn::ELogLevel::Error, "Error"}, ...).
#define TOLPA_ENUM_NAMES(ENUM, ...)                                               \
  template <>                                                                     \
  struct Platform::Reflection::EnumNames<ENUM> {                                  \
    static constexpr std::pair<ENUM, std::string_view> VALUES[] = {__VA_ARGS__};  \
  }
