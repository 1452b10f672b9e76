// Composite formatting.
#include "Platform/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Platform {

std::string ToText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating NUL, so the end of the text comes from result.ptr. The shortest
  // form of a double fits 64 bytes with room to spare.
  return std::string(buffer, result.ptr);
}

// Kept apart from the double version because the shortest text depends on the type: 0.1f gives
// "0.1" here, but widened to double it would give "0.10000000149011612".
std::string ToText(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

// maxBytes counts bytes of the input, not of the result, where one byte can become four
// characters. Without quotes a backslash passes unchanged, so only the quoted form tells a written
// \x0A from an escaped byte.
std::string Escape(std::string_view text, std::size_t maxBytes, bool quoted) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  if (quoted) out += '"';
  for (std::size_t i = 0; i < text.size() && i < maxBytes; ++i) {
    // Unsigned, since a negative char would index HEX out of range. Byte 0xE9 gives "\xE9".
    const auto byte = static_cast<unsigned char>(text[i]);
    if (quoted && (byte == '"' || byte == '\\')) {
      out += '\\';
      out += static_cast<char>(byte);
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += static_cast<char>(byte);
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xf];
    }
  }
  if (quoted) out += '"';
  if (text.size() > maxBytes) out += "...";
  return out;
}

}  // namespace

// The lead byte holds the top bits and each later byte six more. U+20AC takes the third branch:
// 0xE0 | 2, 0x80 | 0x02 and 0x80 | 0x2C give E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string EscapedText(std::string_view text, std::size_t maxBytes) { return Escape(text, maxBytes, false); }
std::string QuotedText(std::string_view text, std::size_t maxBytes) { return Escape(text, maxBytes, true); }

namespace detail {
namespace {

std::string ApplySpec(const FormatArg& arg, std::string_view option) {
  if (option.empty()) {
    switch (arg.kind) {
      case FormatArg::Kind::Signed: return std::to_string(arg.i);
      case FormatArg::Kind::Unsigned: return std::to_string(arg.u);
      case FormatArg::Kind::Floating:
      case FormatArg::Kind::Text: return arg.text;
    }
  }
  // The first character picks the format and the digits after it the width, up to the first
  // non-digit: "X2" gives 'X' and 2, "X" gives 0.
  char kind = option[0];
  int width = 0;
  for (char c : option.substr(1)) {
    if (c < '0' || c > '9') break;
    width = width * 10 + (c - '0');
  }
  char buffer[128];
  switch (kind) {
    case 'X':
    case 'x': {
      // Signed values were widened to 64 bits by MakeArg, so a negative int shows all sixteen
      // digits: -1 with X gives FFFFFFFFFFFFFFFF.
      std::uint64_t bits = arg.kind == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(arg.i)
                           : arg.kind == FormatArg::Kind::Unsigned ? arg.u
                                                                   : static_cast<std::uint64_t>(arg.d);
      std::snprintf(buffer, sizeof buffer, kind == 'X' ? "%0*llX" : "%0*llx", width,
                    static_cast<unsigned long long>(bits));
      return buffer;
    }
    case 'D':
    case 'd': {
      long long v = arg.kind == FormatArg::Kind::Unsigned ? static_cast<long long>(arg.u)
                    : arg.kind == FormatArg::Kind::Floating ? static_cast<long long>(arg.d)
                                                            : arg.i;
      std::snprintf(buffer, sizeof buffer, "%0*lld", width, v);
      return buffer;
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
      double v = arg.kind == FormatArg::Kind::Floating ? arg.d
                 : arg.kind == FormatArg::Kind::Signed ? static_cast<double>(arg.i)
                                                       : static_cast<double>(arg.u);
      // The size tells "F" from "F0", as width is 0 for both: 1.5 gives "1.50" with F and "2" with
      // F0.
      int decimals = option.size() > 1 ? width : 2;
      std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
      return buffer;
    }
    // An unknown letter falls back to the plain text; the empty option ends the recursion after
    // one step.
    default: return ApplySpec(arg, {});
  }
}

}  // namespace

std::string FormatImpl(std::string_view pattern, const FormatArg* args, std::size_t count) {
  std::string out;
  out.reserve(pattern.size() + 16 * count);
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    // Doubled braces are taken before placeholders, so "{{0}}" comes out as "{0}" and uses no
    // argument.
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c != '{') {
      out += c;
      continue;
    }
    auto close = pattern.find('}', i);
    if (close == std::string_view::npos) {
      out.append(pattern.substr(i));
      break;
    }
    auto body = pattern.substr(i + 1, close - i - 1);
    auto colon = body.find(':');
    auto indexText = body.substr(0, colon);
    std::size_t index = 0;
    auto parsed = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The whole index text has to be a number in range, so "{}", "{0 }" and, with two arguments,
    // "{2}" stay in the output as written.
    if (parsed.ec != std::errc() || parsed.ptr != indexText.data() + indexText.size() || index >= count) {
      out.append(pattern.substr(i, close - i + 1));
    } else {
      out += ApplySpec(args[index], colon == std::string_view::npos ? std::string_view() : body.substr(colon + 1));
    }
    // The loop's own step then moves past the closing brace. Argument text goes straight to the
    // result, so braces in it are not read as placeholders.
    i = close;
  }
  return out;
}

}  // namespace detail
}  // namespace Platform
