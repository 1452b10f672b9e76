// The save record's exact text: a fresh start's record, the stamp's form, and a round trip through a second run.
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "GameStateTest.h"

namespace {

using GameStateTests::Local;

// A fresh start's record, the stamp left out.
constexpr const char* FRESH_START_RECORD =
    R"({"saveTimeStamp":"<stamp>","serializableObjectDatas":["{\"currentLevel\":0,)"
    R"(\"lifeInfo\":{\"life\":5,\"infiniteLifeTime\":0,\"regenLifeTimer\":0,\"Life\":5,\"IsInfiniteLife\":false},)"
    R"(\"coinInfo\":{\"earnedCoin\":100,\"purchasedCoin\":0,\"spentCoin\":0,)"
    R"(\"transactionHistory\":[{\"value\":100,\"isEarned\":true,\"description\":\"Starting coin\"}],\"TotalCoin\":100},)"
    R"(\"userAttributionIndex\":0,\"playCount\":0,\"interLevelCooldown\":0,)"
    R"(\"dayAndSession\":{\"dayCount\":1,\"sessionCount\":1,\"OnDayAndSessionChanged\":null},)"
    R"(\"boosterUnlocked\":[false,false,false],\"boosterOwned\":[0,0,0],\"rewardedAdWatchedToday\":0,)"
    R"(\"skipAllAd\":false,\"rated\":false,\"sfxOn\":true,\"musicOn\":true,\"hapticOn\":true,)"
    R"(\"UserAttributionType\":0,\"Coin\":100,\"IsLifeAvailable\":true,\"name\":\"PlayerData\",\"hideFlags\":0}"]})";

// The same player at the second start, a day later, after two levels and a switch in the settings; the
// lives timer holds what the offline span left (30 - 77,998 mod 30) until the next real second.
constexpr const char* SECOND_RUN_RECORD =
    R"({"saveTimeStamp":"2026-03-15T09:30:00.0000000+01:00","serializableObjectDatas":["{\"currentLevel\":2,)"
    R"(\"lifeInfo\":{\"life\":5,\"infiniteLifeTime\":0,\"regenLifeTimer\":2,\"Life\":5,\"IsInfiniteLife\":false},)"
    R"(\"coinInfo\":{\"earnedCoin\":100,\"purchasedCoin\":0,\"spentCoin\":0,)"
    R"(\"transactionHistory\":[{\"value\":100,\"isEarned\":true,\"description\":\"Starting coin\"}],\"TotalCoin\":100},)"
    R"(\"userAttributionIndex\":0,\"playCount\":0,\"interLevelCooldown\":0,)"
    R"(\"dayAndSession\":{\"dayCount\":2,\"sessionCount\":2,\"OnDayAndSessionChanged\":null},)"
    R"(\"boosterUnlocked\":[false,false,false],\"boosterOwned\":[0,0,0],\"rewardedAdWatchedToday\":0,)"
    R"(\"skipAllAd\":false,\"rated\":false,\"sfxOn\":true,\"musicOn\":false,\"hapticOn\":true,)"
    R"(\"UserAttributionType\":0,\"Coin\":100,\"IsLifeAvailable\":true,\"name\":\"PlayerData\",\"hideFlags\":0}"]})";

// Group 1 is the stamp alone, without its key: local date and time, seven fraction digits (units
// of 100 ns) and the signed offset. The pattern checks the form, not the value. The raw string
// needs its own delimiter because the pattern contains a closing parenthesis followed by a quote.
const std::regex STAMP(R"re("saveTimeStamp":"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{7}[+-]\d{2}:\d{2})")re");

class SaveRecordTest : public GameStateTests::GameStateTest {};

TEST_F(SaveRecordTest, AFreshStartWritesTheRecordByteForByteWithTheLocalStamp) {
  // The real clock replaces the fixture's fake one, so the stamp differs from run to run. It is
  // matched for its form, then swapped for the placeholder, and the rest must equal the expected
  // text down to the key order.
  Platform::WallClock::Set(std::make_unique<Platform::SystemWallClock>());
  Saves().Load();
  Saves().Save();
  const std::string stored = StoredRecord();
  std::smatch stamp;
  ASSERT_TRUE(std::regex_search(stored, stamp, STAMP)) << stored;
  EXPECT_EQ(std::regex_replace(stored, STAMP, R"("saveTimeStamp":"<stamp>")"), FRESH_START_RECORD);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "DataManager.Save() called"));
}

TEST_F(SaveRecordTest, TheStampIsLocalTimeWithSevenFractionDigitsAndTheOffset) {
  struct Case {
    Platform::WallTime at;
    const char* stamp;
  };
  // Local makes whole seconds, so the last row adds 1,234,567 ticks by hand; at ten million ticks
  // a second that is .1234567. The offset of -330 minutes must print as -05:30, one sign for hours
  // and minutes together.
  const Case cases[] = {
      {Local(2026, 3, 14, 12, 0), "2026-03-14T12:00:00.0000000+01:00"},
      {Local(2026, 12, 31, 23, 59, 59, -330), "2026-12-31T23:59:59.0000000-05:30"},
      {{Local(2026, 7, 1, 8, 5, 3, 0).utcTicks + 1234567, 0}, "2026-07-01T08:05:03.1234567+00:00"},
  };
  // One load is enough: saving stays on afterwards, and each save replaces the record with one
  // stamped from the clock's present time, even when that lies before the last stamp.
  Saves().Load();
  for (const auto& c : cases) {
    clock->Set(c.at);
    Saves().Save();
    std::smatch stamp;
    const std::string stored = StoredRecord();
    ASSERT_TRUE(std::regex_search(stored, stamp, STAMP));
    EXPECT_EQ(stamp[1].str(), c.stamp);
  }
}

TEST_F(SaveRecordTest, ASecondRunReadsTheRecordBackAndWritesItOnward) {
  Saves().Load();
  // Moves the save to about 12:00:01.5, so the offline span to 09:30 the next day is 77,398 whole
  // seconds. That fills the lives to 5, and 77,398 % 30 = 28 leaves the timer at 30 - 28 = 2.
  Live(1.5);
  Player().currentLevel = 2;
  Player().musicOn = false;
  Saves().Save();

  NextRun(Local(2026, 3, 15, 9, 30));
  Saves().Load();
  EXPECT_EQ(Player().currentLevel, 2);
  EXPECT_FALSE(Player().musicOn);
  EXPECT_EQ(Player().dayAndSession.sessionCount, 2);
  EXPECT_EQ(Player().coinInfo.transactionHistory.size(), 1u);  // the starting coins came once
  // No frame runs between the load and this save, so the clock still reads 09:30:00 exactly and no
  // real second has touched the timer.
  Saves().Save();
  EXPECT_EQ(StoredRecord(), SECOND_RUN_RECORD);
}

TEST_F(SaveRecordTest, TheReaderIgnoresPropertiesAndCallbacksAndKeepsResetValuesForMissingKeys) {
  // The stamp equals the fixture's start time, so no offline time alters the lives. Derived
  // entries such as Coin, Life and TotalCoin disagree with the fields here, and the load must go
  // by the fields.
  Store().SetString("SaveData", R"({"saveTimeStamp":"2026-03-14T12:00:00.0000000+01:00","serializableObjectDatas":[)"
                                R"("{\"currentLevel\":4,\"Coin\":900,\"IsLifeAvailable\":false,\"name\":\"Other\",)"
                                R"(\"hideFlags\":61,\"UserAttributionType\":3,)"
                                R"(\"lifeInfo\":{\"life\":2,\"Life\":0,\"IsInfiniteLife\":true},)"
                                R"(\"coinInfo\":{\"earnedCoin\":7,\"TotalCoin\":1},)"
                                R"(\"dayAndSession\":{\"dayCount\":3,\"sessionCount\":5,\"OnDayAndSessionChanged\":7},)"
                                R"(\"boosterOwned\":[1,2]}"]})");
  Saves().Load();
  EXPECT_EQ(Player().currentLevel, 4);
  EXPECT_EQ(Player().lifeInfo.life, 2);
  // Still 7: a record that already counts sessions gets no starting coins. The session count goes
  // from 5 to 6 with this load.
  EXPECT_EQ(Player().coinInfo.earnedCoin, 7);
  EXPECT_EQ(Player().dayAndSession.sessionCount, 6);
  EXPECT_EQ(Player().boosterOwned, (std::vector<int>{1, 2}));  // a present list replaces the list whole
  EXPECT_FALSE(Player().rated);                                 // missing: the reset value
  EXPECT_EQ(Player().userAttributionIndex, 0);
  EXPECT_EQ(Player().Name(), "PlayerData");
  EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0);
}

}  // namespace
