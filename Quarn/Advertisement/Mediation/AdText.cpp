// The ad module's number texts.
#include "Quarn/Advertisement/Mediation/AdText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Platform/Format.h"
#include "Quarn/AdDebugger.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// Reads numbers from outside text and writes numbers as text, keeping no state between calls.
// Strict reading has two steps: a grammar check must accept the whole trimmed text before
// std::from_chars converts it, so words such as "inf" and half-matched texts are refused. The
// any-style reader peels off parentheses, sign, currency sign and commas, then passes the plain
// rest to the strict reader. Unreadable numbers come back as an empty optional, while an
// unreadable switch counts as off.
constexpr std::string_view CURRENCY_SIGN = "\xC2\xA4";  // '¤', the culture-free currency sign

// Folds ASCII letters only, so the bytes of multi-byte characters must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with one optional point, optional exponent; the whole text.
bool IsDecimalNumber(std::string_view text) {
  std::size_t i = 0;
  // Moves i past a run of digits and returns the run's length, which lets the checks below refuse
  // an empty run.
  const auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "." and "-" do not.
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Leftover characters, such as the "x" in "12x", refuse the whole text.
  return i == text.size();
}

bool StripPrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) return false;
  text.remove_prefix(prefix.size());
  return true;
}

bool StripSuffix(std::string_view& text, std::string_view suffix) {
  // The size test must come first: for a shorter text the unsigned subtraction would wrap and
  // substr would throw.
  if (text.size() < suffix.size() || text.substr(text.size() - suffix.size()) != suffix) return false;
  text.remove_suffix(suffix.size());
  return true;
}

bool StripCurrency(std::string_view& text) {
  const bool stripped = StripPrefix(text, CURRENCY_SIGN) || StripSuffix(text, CURRENCY_SIGN);
  if (stripped) text = AdText::Trim(text);
  return stripped;
}

}  // namespace

bool AdText::IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view AdText::Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool AdText::StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool AdText::EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<double> AdText::ParseDouble(std::string_view text) {
  std::string_view number = Trim(text);
  if (!IsDecimalNumber(number)) return std::nullopt;
  // The grammar check guarantees at least one digit, so front() has a character to read.
  if (number.front() == '+') number.remove_prefix(1);  // from_chars takes '-' only
  double value = 0;
  const auto [end, status] = std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::general);
  // A text such as "1e999" passes the grammar and is refused here, because from_chars reports it
  // as out of range.
  if (status != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<float> AdText::ParseFloat(std::string_view text) {
  const auto value = ParseDouble(text);
  return value ? ToFloat(*value) : std::nullopt;
}

std::optional<float> AdText::ToFloat(double value) {
  // Tested before the cast, since converting a double beyond float's range is undefined; NaN needs
  // isfinite because the comparison is false for it.
  if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<double> AdText::ParseAnyStyleDouble(std::string_view text) {
  std::string_view rest = Trim(text);
  bool negative = false;
  if (rest.size() >= 2 && rest.front() == '(' && rest.back() == ')') {
    negative = true;
    rest = Trim(rest.substr(1, rest.size() - 2));
  }
  bool currency = StripCurrency(rest);
  bool sign = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    sign = true;
    // A minus flips the flag instead of setting it: "(5)" reads as -5, but "(-5)" as 5.
    negative = negative != (rest.front() == '-');
    rest = Trim(rest.substr(1));
  } else if (!rest.empty() && (rest.back() == '+' || rest.back() == '-')) {
    sign = true;
    negative = negative != (rest.back() == '-');
    rest = Trim(rest.substr(0, rest.size() - 1));
  }
  // The currency sign may stand outside the number's sign or between it and the digits; this
  // second look runs only if the first found none, so at most one is removed.
  if (!currency) StripCurrency(rest);
  if (sign && !rest.empty() && (rest.front() == '+' || rest.front() == '-')) return std::nullopt;
  // Thousands separators may stand anywhere in the whole part, after its first digit.
  std::string plain;
  const std::size_t wholeEnd = std::min(rest.find_first_of(".eE"), rest.size());
  for (std::size_t i = 0; i < rest.size(); ++i) {
    // In "1,234.5" the whole part ends at index 5, so the comma at 1 is dropped, giving "1234.5".
    // In "1.2,3" the comma lies past the point, stays, and makes ParseDouble refuse the text.
    if (rest[i] == ',' && i < wholeEnd && !plain.empty() && IsDigit(plain.back())) continue;
    plain += rest[i];
  }
  if (plain.empty() || plain.front() == '+' || plain.front() == '-') return std::nullopt;
  const auto value = ParseDouble(plain);
  if (!value) return std::nullopt;
  return negative ? -*value : *value;
}

std::optional<int> AdText::ParseInt(std::string_view text) {
  std::string_view digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // The empty test is needed because all_of is true for an empty range.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return std::nullopt;
  std::uint64_t magnitude = 0;
  const auto [end, status] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // The negative side reaches one further: "-2147483648" is read, "2147483648" is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (status != std::errc() || end != digits.data() + digits.size() || magnitude > limit) return std::nullopt;
  // Negated in 64 bits, because a magnitude of 2147483648 does not fit an int.
  return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

bool AdText::ParseSwitch(std::string_view key, std::string_view value) {
  // The value is compared untrimmed, so " 1" is off and logs the error.
  if (value == "1") return true;
  if (!value.empty() && value != "0") {
    AdDebugger::LogError(Platform::Format("Remote value {0} is \"{1}\", not \"0\" or \"1\"; it reads as off", key, Shown(value)));
  }
  return false;
}

std::string AdText::Decimals(double value, int maxDecimals) {
  if (!std::isfinite(value)) return Number(value);
  maxDecimals = std::clamp(maxDecimals, 0, 15);
  if (value == 0) return "0";
  // 15 significant digits, d.dddddddddddddde±x: digits[i] weighs 10^(exponent - i).
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
  std::string digits(1, buffer[0]);
  // Skips buffer[1], the decimal point, and takes the 14 digits behind it.
  digits.append(buffer + 2, 14);
  int exponent = std::atoi(std::strchr(buffer, 'e') + 1);
  // For 0.12345 with 3 decimals the exponent is -1, so keep is 3: "123" stays and the next digit,
  // 4, does not round up.
  const int keep = exponent + 1 + maxDecimals;  // the digits that weigh at least 10^-maxDecimals
  // Below zero, the value is under a tenth of the last place, too small to round up. At exactly
  // zero it still can: 0.0006 with 3 decimals becomes 0.001.
  if (keep < 0) return "0";
  if (keep < static_cast<int>(digits.size())) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
      // The carry ran through every kept digit: 9.9996 with 3 decimals keeps "9999", turns to
      // "0000", then "10000" with exponent 1, and prints as "10".
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
  }
  // Places outside the kept digits read as '0', which fills the zeros in 0.05 and at the end of
  // 1e20.
  const auto digitAt = [&](int weight) {
    const int index = exponent - weight;
    return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(index)] : '0';
  };
  std::string whole;
  for (int weight = std::max(exponent, 0); weight >= 0; --weight) whole += digitAt(weight);
  std::string fraction;
  for (int weight = -1; weight >= -maxDecimals; --weight) fraction += digitAt(weight);
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  // Keeps a small negative value that rounds to nothing from printing as "-0".
  const bool zero = whole.find_first_not_of('0') == std::string::npos && fraction.empty();
  std::string text = value < 0 && !zero ? "-" : "";
  text += whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

std::string AdText::Fixed(double value, int decimals) {
  // Large enough for the longest double: 309 whole digits, a sign, a point, 20 decimals and the
  // terminator.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 20), value);
  return buffer;
}

std::string AdText::Number(double value) { return Platform::ToText(value); }

std::string AdText::Shown(std::string_view text) {
  constexpr std::size_t SHOWN_LENGTH = 64;
  std::string shown(text.substr(0, SHOWN_LENGTH));
  for (char& c : shown) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // UTF-8 letters would be masked too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text.size() > SHOWN_LENGTH ? shown + "..." : shown;
}

std::string AdText::PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Width counts bytes; the test also keeps the unsigned subtraction from wrapping.
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

}  // namespace Quarn::Advertisement::Mediation
