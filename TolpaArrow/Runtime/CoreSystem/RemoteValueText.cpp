// Value texts of the tunables.
#include "TolpaArrow/Runtime/CoreSystem/RemoteValueText.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Platform/Format.h"

namespace TolpaArrow {
namespace {

// Reads tunable values from text and prints floating-point ones back. The public Parse picks a
// reader by type; each reader returns nullopt on bad input and hands its reason to Fail, quoting
// the text through Shown so that log lines stay short. Scalars are trimmed first, and the whole
// remaining text must be used up, so trailing characters make it fail. This length is the number
// of bytes quoted.
constexpr std::size_t SHOWN_LENGTH = 64;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The result is a view into the caller's buffer and must not outlive it; text of white space alone
// gives an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string RemoteValueText::Shown(std::string_view text) {
  std::string shown(text.substr(0, SHOWN_LENGTH));
  for (char& c : shown) {
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, and
    // non-ASCII text would be masked too.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text.size() > SHOWN_LENGTH ? shown + "..." : shown;
}

std::optional<bool> RemoteValueText::ParseBool(std::string_view text, std::string* error) {
  const auto word = Trim(text);
  if (EqualsIgnoreCase(word, "true")) return true;
  if (EqualsIgnoreCase(word, "false")) return false;
  Fail(error, "The text '" + Shown(text) + "' is not a boolean (true or false).");
  return std::nullopt;
}

std::optional<int> RemoteValueText::ParseInt(std::string_view text, std::string* error) {
  auto digits = Trim(text);
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  // from_chars takes no sign of its own here, so "+-5" and "--5" fail as they should.
  std::uint64_t magnitude = 0;
  const auto* end = digits.data() + digits.size();
  const auto [stop, status] = std::from_chars(digits.data(), end, magnitude);
  // An overlong run of digits passes this check, since from_chars still consumes it all, and is
  // reported as out of range below.
  if (digits.empty() || status == std::errc::invalid_argument || stop != end) {
    Fail(error, "The text '" + Shown(text) + "' is not a decimal integer.");
    return std::nullopt;
  }
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (status == std::errc::result_out_of_range || magnitude > limit) {
    Fail(error, "The number '" + Shown(text) + "' is out of the range of a 32-bit integer.");
    return std::nullopt;
  }
  // Negated in 64 bits, because a magnitude of 2147483648 does not fit an int.
  return negative ? static_cast<int>(-static_cast<std::int64_t>(magnitude)) : static_cast<int>(magnitude);
}

std::optional<double> RemoteValueText::ParseDouble(std::string_view text, std::string* error) {
  auto digits = Trim(text);
  // from_chars accepts a leading minus but not a plus, so the plus is dropped here.
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto* end = digits.data() + digits.size();
  const auto [stop, status] = std::from_chars(digits.data(), end, value, std::chars_format::general);
  // from_chars also reads "inf" and "nan", which only the isfinite test turns away; "1e999" fails
  // by its status.
  if (digits.empty() || status != std::errc() || stop != end || !std::isfinite(value)) {
    Fail(error, "The text '" + Shown(text) + "' is not a decimal number.");
    return std::nullopt;
  }
  return value;
}

std::optional<Platform::Json::Value> RemoteValueText::ParseObject(std::string_view text, std::string* error) {
  std::string reason;
  auto json = Platform::Json::Parse(text, &reason, Platform::Json::Limits{MAX_RECORD_BYTES, MAX_RECORD_DEPTH});
  if (!json) {
    Fail(error, "The text '" + Shown(text) + "' is not JSON: " + reason);
    return std::nullopt;
  }
  // An array or a bare number is valid JSON but has no named fields to fill a record from.
  if (!json->is_object()) {
    Fail(error, "The text '" + Shown(text) + "' is not a JSON object.");
    return std::nullopt;
  }
  return json;
}

std::string RemoteValueText::PrintNumber(double value, bool single) {
  // Print widens a float to double; narrowing it back loses nothing and keeps the widened digits
  // out of the text, as 0.1f is about 0.10000000149 as a double.
  return single ? Platform::ToText(static_cast<float>(value)) : Platform::ToText(value);
}

}  // namespace TolpaArrow
