// The ad module's texts in one place: strict reading of numbers and switches that come from outside
// (remote values, stored values) and the number formats of its logs, event lines and console texts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Quarn::Advertisement::Mediation {

struct AdText {
  // White space as the remote texts use it: space, tab, line feed, vertical tab, form feed, carriage return.
  static bool IsBlank(char c);
  static std::string_view Trim(std::string_view text);
  static bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
  static bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);

  // A decimal number, nothing else: blanks around it, one leading sign, digits with at most one decimal
  // point (a digit on at least one side), an optional exponent. No NaN, infinity, hex, thousands
  // separators or locale commas. A value beyond double's range (either way) or not finite is none.
  static std::optional<double> ParseDouble(std::string_view text);
  // The same, as a 32-bit float: a value beyond float's range is none.
  static std::optional<float> ParseFloat(std::string_view text);
  // The value as a 32-bit float when it is finite and within float's range; else none.
  static std::optional<float> ToFloat(double value);
  // A number in any of the usual styles: blanks, a leading or trailing sign or parentheses for a
  // negative number, thousands separators (','), a decimal point, an exponent, a currency sign ('¤' or
  // '$'). Still finite only, and no NaN or infinity.
  static std::optional<double> ParseAnyStyleDouble(std::string_view text);
  // A decimal 32-bit integer with an optional sign and blanks around it.
  static std::optional<int> ParseInt(std::string_view text);

  // A remote on/off switch: on for exactly "1". "0" and the empty text are quietly off; any other text is
  // off too, with one error line naming the key.
  static bool ParseSwitch(std::string_view key, std::string_view value);

  // At most `maxDecimals` decimals, without trailing zeros ("0.###" for 3): 3 -> "3", 0.12345 -> "0.123";
  // halves round away from zero on the value's 15 significant digits.
  static std::string Decimals(double value, int maxDecimals);
  // Exactly `decimals` decimals ("F2"): 1.5 -> "1.50".
  static std::string Fixed(double value, int decimals);
  // The shortest text that reads back to the same value: 12.5, 1e-05.
  static std::string Number(double value);
  // US dollars to the micro-dollar: 0.0125, 0.0005, 0.
  static std::string Dollars(double value) { return Decimals(value, 6); }
  // An outside text as a log line may show it: cut to 64 bytes, control characters masked.
  static std::string Shown(std::string_view text);
  // The text followed by blanks up to `width` characters (longer texts unchanged).
  static std::string PadRight(std::string_view text, std::size_t width);
};

}  // namespace Quarn::Advertisement::Mediation
