// Identifier case conversions over UTF-8 text, with a fixed locale for Unicode letters.
#include "Quarn/StringExtension.h"

#include <locale>
#include <optional>

#include "Platform/Format.h"

namespace Quarn {
namespace {

// Unicode classification and case mapping from the C.UTF-8 locale, whatever the process's own locale is.
// Without it only ASCII letters are mapped.
const std::ctype<wchar_t>& Letters() {
  // The locale is static because the facet reference returned below is valid only while a locale
  // holding it exists.
  static const std::locale locale = [] {
    // The spelling of the name differs between systems, and std::locale throws runtime_error for
    // one it does not know, so a failure just moves on to the next name.
    for (const char* name : {"C.UTF-8", "C.utf8"}) {
      try {
        return std::locale(name);
      } catch (const std::runtime_error&) {
      }
    }
    return std::locale::classic();
  }();
  return std::use_facet<std::ctype<wchar_t>>(locale);
}

bool IsAsciiUpper(char32_t c) { return c >= 'A' && c <= 'Z'; }

bool IsUpper(char32_t c) {
  if (c < 0x80) return IsAsciiUpper(c);
  return Letters().is(std::ctype_base::upper, static_cast<wchar_t>(c));
}

char32_t ToLower(char32_t c) {
  if (c < 0x80) return IsAsciiUpper(c) ? c + ('a' - 'A') : c;
  return static_cast<char32_t>(Letters().tolower(static_cast<wchar_t>(c)));
}

char32_t ToUpper(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;
  return static_cast<char32_t>(Letters().toupper(static_cast<wchar_t>(c)));
}

// One character of UTF-8 text: its code point, or none for a byte that starts no valid sequence
// (such bytes are copied through unchanged).
struct Character {
  std::optional<char32_t> codePoint;
  std::string_view bytes;
};

// Decodes the character starting at `at`, which must be below text.size(). The result covers at
// least one byte, so loops that advance by bytes.size() always end. For C3 A9 the lead gives 3,
// and (3 << 6) | 0x29 is 0xE9, two bytes long.
Character Next(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length = 0;
  char32_t value = 0;
  if (lead < 0x80) return {lead, text.substr(at, 1)};
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    value = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    value = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    value = lead & 0x07;
  } else {
    return {std::nullopt, text.substr(at, 1)};
  }
  // A sequence cut off by the end of the text is refused before the loop, which keeps text[at + i]
  // in range.
  if (at + length > text.size()) return {std::nullopt, text.substr(at, 1)};
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // Only the lead byte is given up, so the byte that broke the sequence is read afresh: in C3 41
    // the C3 stands alone and 41 is then decoded as 'A'.
    if ((next & 0xC0) != 0x80) return {std::nullopt, text.substr(at, 1)};
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by sequence length: the smallest value that needs that many bytes. C0 80 decodes to 0,
  // below 0x80, and is refused as overlong; surrogates and values past 0x10FFFF are refused as
  // well.
  constexpr char32_t SMALLEST[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < SMALLEST[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    return {std::nullopt, text.substr(at, 1)};
  }
  return {value, text.substr(at, length)};
}

// Walks the characters of `input`; `each(character, isFirst, out)` writes the output.
template <typename F>
std::string Transform(std::string_view input, F each) {
  std::string out;
  // The extra quarter leaves room for inserted separators; the string still grows if that is too
  // little.
  out.reserve(input.size() + input.size() / 4);
  for (std::size_t at = 0; at < input.size();) {
    const Character character = Next(input, at);
    each(character, at == 0, out);
    at += character.bytes.size();
  }
  return out;
}

bool IsWhiteSpaceCharacter(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
         c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void AppendMapped(std::string& out, const Character& character, char32_t (*map)(char32_t)) {
  if (character.codePoint) {
    // The mapped character is encoded again rather than patched in place, since its UTF-8 length
    // may differ from the original's.
    Platform::AppendUtf8(out, map(*character.codePoint));
  } else {
    out += character.bytes;
  }
}

}  // namespace

std::string StringExtension::PascalCaseToSnakeCase(std::string_view input) {
  return Transform(input, [](const Character& character, bool first, std::string& out) {
    // The test looks at the original character, before ToLower removes the capital it depends on.
    // A non-ASCII capital is lower-cased without a separator: "aÉ" gives "aé" here and "a_é" in
    // the Optimized variant when a UTF-8 locale was found.
    if (!first && character.codePoint && IsAsciiUpper(*character.codePoint)) out += '_';
    AppendMapped(out, character, ToLower);
  });
}

std::string StringExtension::PascalCaseToSnakeCaseOptimized(std::string_view input) {
  return Transform(input, [](const Character& character, bool first, std::string& out) {
    if (!first && character.codePoint && IsUpper(*character.codePoint)) out += '_';
    AppendMapped(out, character, ToLower);
  });
}

std::string StringExtension::CamelCaseToWords(std::string_view input) {
  return Transform(input, [](const Character& character, bool first, std::string& out) {
    if (first) {
      AppendMapped(out, character, ToUpper);
      // Returning early keeps a capital first letter from getting a space in front of it.
      return;
    }
    if (character.codePoint && IsUpper(*character.codePoint)) out += ' ';
    // The original bytes are copied, so letters after the first keep their case.
    out += character.bytes;
  });
}

bool StringExtension::IsWhiteSpace(std::string_view input) {
  for (std::size_t at = 0; at < input.size();) {
    const Character character = Next(input, at);
    // A byte that is not valid UTF-8 counts as text, so it makes the result false.
    if (!character.codePoint || !IsWhiteSpaceCharacter(*character.codePoint)) return false;
    at += character.bytes.size();
  }
  return true;
}

}  // namespace Quarn
