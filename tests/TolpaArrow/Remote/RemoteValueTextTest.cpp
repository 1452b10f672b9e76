// Value texts of the tunables: what converts to each type, what fails and how values are cached as text.
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "TolpaArrow/Runtime/CoreSystem/BoosterConfigs.h"
#include "TolpaArrow/Runtime/CoreSystem/InterAdsConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteValueText.h"
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowRemoteConfigClient.h"

namespace {

using Platform::LogKind;
using TolpaArrow::InterAdsConfig;
using TolpaArrow::RemoteValueText;

// Pins down how the texts of tunable values turn into typed values and back. Parse gives an empty
// optional and an error text on failure, and Print makes the text that is cached, so what Print
// writes has to be readable by Parse in the next run. The client's GetReturnValue differs at the
// edge: it turns a failed conversion into the zero value and a logged exception. The booster table
// has its own reader, which answers an unreadable text with an empty table.
class RemoteValueTextTest : public TestSupport::EngineTest {};

TEST_F(RemoteValueTextTest, BooleansAreOnlyTheWordsTrueAndFalseInAnyCase) {
  struct Case {
    const char* text;
    std::optional<bool> expected;
  };
  // Outer white space is dropped and case ignored, but the rest must be the whole word, so "truex"
  // fails. "0" gives no value at all, which is not the same as false: the caller can still fall
  // back to another source.
  const Case cases[] = {{"true", true},   {"False", false}, {"TRUE ", true},   {"\t false\n", false},
                        {"1", std::nullopt}, {"0", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt},
                        {"truex", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(RemoteValueText::Parse<bool>(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(RemoteValueTextTest, IntegersAreDecimalWithAnOptionalSignAndInRange) {
  struct Case {
    const char* text;
    std::optional<int> expected;
  };
  // The whole text has to be the number: "2.5" is refused and not cut to 2, and "5 5" is not read
  // as 5. Past the limits there is no wrapping, so 2147483648 fails where 2147483647 passes. The
  // lowest value is written as a subtraction because 2147483648 itself does not fit an int
  // literal.
  const Case cases[] = {{"5", 5},
                        {" -3 ", -3},
                        {"+7", 7},
                        {"2147483647", 2147483647},
                        {"-2147483648", -2147483647 - 1},
                        {"2147483648", std::nullopt},
                        {"-2147483649", std::nullopt},
                        {"99999999999999999999", std::nullopt},
                        {"2.5", std::nullopt},
                        {"1e3", std::nullopt},
                        {"0x10", std::nullopt},
                        {"--5", std::nullopt},
                        {"+", std::nullopt},
                        {"", std::nullopt},
                        {"5 5", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(RemoteValueText::Parse<int>(c.text), c.expected) << '"' << c.text << '"';
}

TEST_F(RemoteValueTextTest, NumbersAreFiniteDecimalTexts) {
  EXPECT_EQ(RemoteValueText::Parse<double>(" 2.5 "), 2.5);
  // Exponents are fine here, although the same notation is refused for integers.
  EXPECT_EQ(RemoteValueText::Parse<double>("-1e3"), -1000.0);
  EXPECT_EQ(RemoteValueText::Parse<float>("0.1"), 0.1f);
  // The words for not-a-number and infinity are refused although common number parsers accept
  // them, and so is a decimal comma.
  for (const char* bad : {"nan", "inf", "1,5", "", "abc"}) EXPECT_EQ(RemoteValueText::Parse<double>(bad), std::nullopt) << bad;
}

// A finite number a float cannot hold is no float: it would turn into an infinity no cache reads back.
TEST_F(RemoteValueTextTest, AFloatOutOfRangeIsAConversionFailure) {
  struct Case {
    const char* text;
    std::optional<float> expected;
  };
  // The text 3.4028235e38 lies slightly above the exact largest float, about 3.40282347e38, but
  // rounds to it and must pass. A plain comparison of the double with the float maximum would
  // refuse it. 3.4028236e38 would round to infinity and fails. At the small end, 1e-50 becomes
  // zero and is no failure.
  const Case cases[] = {{"1e39", std::nullopt},
                        {"-1e39", std::nullopt},
                        {"3.4028236e38", std::nullopt},
                        {"3.4028235e38", std::numeric_limits<float>::max()},  // the largest float as it is printed
                        {"-3.4028235e38", -std::numeric_limits<float>::max()},
                        {"1e-50", 0.0f}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(RemoteValueText::Parse<float>(c.text, &error), c.expected) << c.text;
    // The error text is filled exactly when no value is returned, so a caller may test either one.
    EXPECT_EQ(error.empty(), c.expected.has_value()) << c.text;
    if (!c.expected) {
      EXPECT_NE(error.find("out of the range of a float"), std::string::npos) << error;
    }
  }
  // The limit belongs to the float type alone; the same text is an ordinary double.
  EXPECT_EQ(RemoteValueText::Parse<double>("1e39"), 1e39);
  const float largest = std::numeric_limits<float>::max();
  EXPECT_EQ(RemoteValueText::Parse<float>(RemoteValueText::Print(largest)), largest) << "what is cached reads back";
}

TEST_F(RemoteValueTextTest, RecordsAreJsonObjectsReadFieldByField) {
  // An unknown key is skipped, so remote values may carry fields this record does not know.
  const auto read = RemoteValueText::Parse<InterAdsConfig>(R"({"minWinLevel": 4, "unknown": true})");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->minWinLevel, 4);
  EXPECT_EQ(read->minLoseLevel, 0);  // missing keys keep the new record's values
  // The bad texts cover JSON that is no object, a field of the wrong type, and text that is no
  // JSON. The wrong field refuses the whole record, so no half-read record gets out.
  for (const char* bad : {"[1, 2]", "null", "3", "{\"minWinLevel\": \"four\"}", "{not json", ""}) {
    std::string error;
    EXPECT_EQ(RemoteValueText::Parse<InterAdsConfig>(bad, &error), std::nullopt) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST_F(RemoteValueTextTest, AnUnconvertibleTextGivesTheZeroValueAndAnExceptionLine) {
  using Client = TolpaArrow::TolpaArrowRemoteConfigClient;
  EXPECT_FALSE(Client::GetReturnValue<bool>("1"));
  EXPECT_EQ(Client::GetReturnValue<int>("2.5"), 0);
  EXPECT_EQ(Client::GetReturnValue<InterAdsConfig>("not an object"), InterAdsConfig{});
  EXPECT_EQ(log.Count(LogKind::Exception), 3);
  EXPECT_TRUE(Client::GetReturnValue<bool>(" TRUE"));
  EXPECT_EQ(Client::GetReturnValue<std::string>(""), "");
  // The count still stands at three, so the two good conversions above added no line.
  EXPECT_EQ(log.Count(LogKind::Exception), 3);
}

TEST_F(RemoteValueTextTest, LoggedTextsFromOutsideAreCutShortAndMasked) {
  std::string error;
  // The 200 digits overflow an int, so the text is refused and quoted in the error. The line break
  // and the escape character could split a log line or steer a terminal, and the bound of 140 for
  // the whole message is below the length of the input alone.
  RemoteValueText::Parse<int>(std::string(200, '7') + "\n\x1b[2J", &error);
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_EQ(error.find('\x1b'), std::string::npos);
  EXPECT_LT(error.size(), 140u);
}

TEST_F(RemoteValueTextTest, ValuesAreCachedAsTheirTexts) {
  // Three different numbers make a swapped field show up in the printed text.
  InterAdsConfig config;
  config.minWinLevel = 3;
  config.minLoseLevel = 4;
  config.minReplayLevel = 5;
  EXPECT_EQ(RemoteValueText::Print(true), "True");
  EXPECT_EQ(RemoteValueText::Print(false), "False");
  EXPECT_EQ(RemoteValueText::Print(-12), "-12");
  // Strings keep their outer blanks, which parsing drops for numbers and booleans.
  EXPECT_EQ(RemoteValueText::Print(std::string(" as is ")), " as is ");
  EXPECT_EQ(RemoteValueText::Print(config), R"({"minWinLevel":3,"minLoseLevel":4,"minReplayLevel":5})");
  EXPECT_EQ(config.ToString(), RemoteValueText::Print(config));
  EXPECT_EQ(RemoteValueText::Parse<InterAdsConfig>(config.ToString()), config);
}

TEST_F(RemoteValueTextTest, TheBoosterTableFindsTheFirstBoosterOfAType) {
  using TolpaArrow::Booster;
  const auto table = TolpaArrow::BoosterConfigs::FromText(
      R"({"boosters": [{"boosterType": 0, "levelUnlock": 5}, {"boosterType": 0, "levelUnlock": 9}]})");
  ASSERT_NE(table.GetBoosterByType(Booster::BoosterType::Hint), nullptr);
  // Both rows have type 0, so the earlier one, with level 5, hides the later 9.
  EXPECT_EQ(table.GetBoosterByType(Booster::BoosterType::Hint)->levelUnlock, 5);
  EXPECT_EQ(table.GetBoosterByType(Booster::BoosterType::Grid), nullptr);  // its button hides

  // The text is valid JSON, but the list is a number. The reader logs an error and returns an
  // empty table without throwing, so every look-up in it gives null.
  const auto broken = TolpaArrow::BoosterConfigs::FromText("{\"boosters\": 5}");
  EXPECT_TRUE(broken.boosters.empty());
  EXPECT_TRUE(log.Has(LogKind::Error, "The booster unlock table is unreadable"));
}

}  // namespace
