// The ad module's number texts: strict numbers from outside, the any-style eCPM cells, switches, and the
// number formats of the logs and the console.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Support/EngineTest.h"

namespace {

using Platform::LogKind;
using Quarn::Advertisement::Mediation::AdText;

// Runs tables of input and expected result through AdText, whose parsers turn outside text into
// numbers and whose formatters turn numbers into text. Each table is walked by one loop that
// prints the failing input, so a new case is a new row. A refused text comes back as an empty
// optional, which keeps it apart from a genuine zero. The fixture class adds nothing of its own;
// the switch test uses the log it inherits.
class AdTextTest : public TestSupport::EngineTest {};

TEST_F(AdTextTest, StrictNumbersTakeBlanksASignDigitsAPointAndAnExponentOnly) {
  // The last row holds numbers that are well formed but overflow a double: they are refused, not
  // turned into an infinity.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"2", 2},           {" 0.5 ", 0.5},    {"+4", 4},         {"-1.25", -1.25},  {"\t8\r", 8},        {"1e3", 1000},
      {"2.5E-1", 0.25},   {".5", 0.5},       {"5.", 5},         {"1e+2", 100},     {"", std::nullopt},  {"  ", std::nullopt},
      {"NaN", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt}, {"Infinity", std::nullopt}, {"0x10", std::nullopt},
      {"1,5", std::nullopt}, {"1 000", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt}, {"1e", std::nullopt},
      {".", std::nullopt}, {"e5", std::nullopt},  {"1.2.3", std::nullopt}, {"$5", std::nullopt}, {"5abc", std::nullopt},
      {"1e400", std::nullopt}, {"-1e400", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(AdText::ParseDouble(text), want) << "'" << text << "'";
}

TEST_F(AdTextTest, AFloatBeyondTheRangeOfAFloatIsNone) {
  // 3.4e38 lies just below the largest float, about 3.4028e38. 1e39 still fits a double, so only
  // the narrowing to float can refuse it.
  EXPECT_EQ(AdText::ParseFloat("3.4e38"), 3.4e38f);
  EXPECT_EQ(AdText::ParseFloat("1e39"), std::nullopt);
  EXPECT_EQ(AdText::ParseFloat("-1e39"), std::nullopt);
  EXPECT_EQ(AdText::ParseFloat("1.2"), 1.2f);
  // lowest() is the most negative double; min() would be the smallest positive one and would not
  // test the lower bound.
  EXPECT_EQ(AdText::ToFloat(std::numeric_limits<double>::lowest()), std::nullopt);
  EXPECT_EQ(AdText::ToFloat(std::nan("")), std::nullopt);
  EXPECT_EQ(AdText::ToFloat(12.5), 12.5f);
}

TEST_F(AdTextTest, AnyStyleNumbersAlsoTakeGroupingCurrencyAndParentheses) {
  // The sign's two bytes stand in a literal of their own because a hex escape takes in every hex
  // digit that follows it, here the digits of the number.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"4.5", 4.5},        {" 1,234.5 ", 1234.5}, {"(3)", -3},   {"\xC2\xA4" "2.5", 2.5}, {"2.5\xC2\xA4", 2.5},
      {"5-", -5},          {"-\xC2\xA4" "5", -5},   {"$5", std::nullopt},           {"1e2", 100},  {"", std::nullopt}, {"abc", std::nullopt}, {"NaN", std::nullopt},
      {"Infinity", std::nullopt}, {"--5", std::nullopt}, {",5", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(AdText::ParseAnyStyleDouble(text), want) << "'" << text << "'";
}

TEST_F(AdTextTest, IntegersAreDecimalAndThirtyTwoBit) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int, so the
  // literal would get a wider type before the minus applied.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"4", 4}, {" -2 ", -2}, {"+7", 7}, {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"4.0", std::nullopt}, {"0x4", std::nullopt}, {"", std::nullopt}, {"+-4", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(AdText::ParseInt(text), want) << "'" << text << "'";
}

TEST_F(AdTextTest, ASwitchIsOnForExactlyOneAndAMalformedOneIsLoggedWithItsKey) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}, {"01", false}};
  for (const auto& [text, on] : cases) {
    // Without this, errors of earlier rows would be counted for the present one.
    log.Clear();
    EXPECT_EQ(AdText::ParseSwitch("some_switch", text), on) << text;
    // "0" and the empty text are off without a complaint; "true", " 1" and "01" are off too, but
    // log one error each.
    const bool malformed = !on && std::string(text) != "0" && std::string(text) != "";
    EXPECT_EQ(log.Count(LogKind::Error, "some_switch"), malformed ? 1 : 0) << text;
  }
}

TEST_F(AdTextTest, NumberFormats) {
  // Decimals rounds an exact tie away from zero, 0.0625 to 0.063, where Fixed below goes to the
  // even digit, 0.125 to 0.12. Trailing zeros go, but not those of the whole part (9.9996 gives
  // 10), and a negative that rounds to nothing loses its minus.
  const std::tuple<double, int, const char*> decimals[] = {
      {3, 3, "3"},         {0.12345, 3, "0.123"}, {1.5, 3, "1.5"},    {0.0625, 3, "0.063"}, {0.0005, 3, "0.001"},
      {0.0004, 3, "0"},    {-0.0004, 3, "0"},     {-2.5, 3, "-2.5"},  {1.2f, 3, "1.2"},     {9.9996, 3, "10"},
      {0.009245, 6, "0.009245"}, {0.0125, 6, "0.0125"}, {0, 6, "0"},  {1234567.891, 3, "1234567.891"}, {2, 0, "2"},
  };
  for (const auto& [value, places, want] : decimals) EXPECT_EQ(AdText::Decimals(value, places), want) << value;
  EXPECT_EQ(AdText::Fixed(1.5, 2), "1.50");
  EXPECT_EQ(AdText::Fixed(0.125, 2), "0.12");  // the binary value, as printf rounds it
  EXPECT_EQ(AdText::Number(12.5), "12.5");
  EXPECT_EQ(AdText::Number(1e-05), "1e-05");
  EXPECT_EQ(AdText::Dollars(0.0000004), "0");
  EXPECT_EQ(AdText::PadRight("ab", 4), "ab  ");
  // Padding never cuts: a text wider than its column comes back whole.
  EXPECT_EQ(AdText::PadRight("abcdef", 4), "abcdef");
  // The limit of 64 counts the kept characters only, so a cut text is 67 long with its dots.
  EXPECT_EQ(AdText::Shown(std::string(70, 'x')), std::string(64, 'x') + "...");
  EXPECT_EQ(AdText::Shown("a\nb"), "a?b");
}

}  // namespace
