// The save system's load and save: sessions and days, offline time, unreadable records, modes, containers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "GameStateTest.h"
#include "LargeInputs.h"
#include "Platform/Storage/FaultyPrefsStore.h"
#include "TolpaArrow/Runtime/CoreSystem/NotImplementedException.h"
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"

namespace SaveSystemTests {

// A second container that notes the order of the save system's calls.
class Notebook : public TolpaArrow::DataContainer {
 public:
  // Keeps a reference to the caller's list, which must outlive the notebook and gets one line per
  // reset and per loaded call.
  explicit Notebook(std::vector<std::string>& calls) : DataContainer("Notebook"), _calls(calls) {}
  std::string note = "blank";

  // The line includes the note as it stands at this moment, so the list shows whether the text was
  // read before the loaded hook ran.
  void OnDataLoaded() override { _calls.push_back("Notebook loaded " + note); }
  void ResetDefault() override {
    note = "blank";
    _calls.push_back("Notebook reset");
  }
  // The note goes in without escaping, so it must hold no quotes, backslashes or control
  // characters.
  std::string ToSavedText() const override { return R"({"note":")" + note + R"("})"; }
  void ReadSaved(const Platform::Json::Value& json, Platform::Json::ReadReport&) override {
    if (json.contains("note") && json["note"].is_string()) note = json["note"].get<std::string>();
  }

 private:
  std::vector<std::string>& _calls;
};

}  // namespace SaveSystemTests

namespace {

using GameStateTests::Local;
using Platform::LogKind;
using Platform::WallTime;
using SaveSystemTests::Notebook;
using TolpaArrow::NotImplementedException;
using TolpaArrow::SaveType;

class SaveSystemTest : public GameStateTests::GameStateTest {
 protected:
  // A first run at `at` that plays a little and saves.
  void FirstRunSavedAt(WallTime at, int rewardedAds = 2) {
    // Static state starts fresh but the store file stays, so a caller that loops must empty the
    // store between rows; otherwise this would load the previous row's record instead of making a
    // first start.
    NextRun(at);
    Saves().Load();
    Player().rewardedAdWatchedToday = rewardedAds;
    // Set after the load, whose reset and loaded hook would otherwise change them. The save then
    // stamps the record with the given time, since no frame runs in between.
    Player().lifeInfo.life = 2;
    Player().lifeInfo.regenLifeTimer = 20;
    Player().lifeInfo.infiniteLifeTime = 600;
    Saves().Save();
  }
};

TEST_F(SaveSystemTest, AFirstStartCountsOneSessionAndOneDayAndGrantsTheStartingCoins) {
  Saves().Load();
  EXPECT_TRUE(Saves().Loaded());
  EXPECT_TRUE(Saves().CloudLoaded());
  EXPECT_TRUE(Saves().IsNewSession());
  EXPECT_TRUE(Saves().IsFirstSessionInDay());
  EXPECT_EQ(Saves().OfflineTimeSpan().count(), 0);
  const auto& player = Player();
  EXPECT_EQ(player.dayAndSession.sessionCount, 1);
  EXPECT_EQ(player.dayAndSession.dayCount, 1);
  EXPECT_EQ(player.rewardedAdWatchedToday, 0);
  EXPECT_EQ(player.lifeInfo.life, 5);
  ASSERT_EQ(player.coinInfo.transactionHistory.size(), 1u);
  EXPECT_EQ(player.coinInfo.transactionHistory[0].value, 100);
  EXPECT_TRUE(player.coinInfo.transactionHistory[0].isEarned);
  EXPECT_EQ(player.coinInfo.transactionHistory[0].description, "Starting coin");
  // The loaded hook brought the clock into the run.
  EXPECT_NE(Engine::FindFirstObjectOfType<TolpaArrow::TimeManager>(), nullptr);
  Saves().Save();
  const auto record = TolpaArrow::SaveData::FromText(StoredRecord());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->serializableObjectDatas.size(), 1u);
}

TEST_F(SaveSystemTest, TheFirstSessionOfADayFollowsTheLocalCalendar) {
  struct Case {
    const char* what;
    WallTime saved, now;
    bool firstOfDay;
    long long offlineSeconds;
  };
  // Dates are compared in today's offset. Saved at 23:30+00:00 and started at 00:40+01:00, the
  // save reads as 00:30 on the 14th: the same day, 600 s later. Flown west, 12:00+01:00 reads as
  // 06:00-05:00 on the 13th against 07:00 on the 14th: a new day after 25 hours. A new day needs a
  // later date, not just another one, so the clock moved back a day leaves the day count alone.
  const Case cases[] = {
      {"23:59 yesterday, 00:01 today", Local(2026, 3, 13, 23, 59), Local(2026, 3, 14, 0, 1), true, 120},
      {"earlier today", Local(2026, 3, 14, 8, 0), Local(2026, 3, 14, 18, 0), false, 36000},
      {"a week later", Local(2026, 3, 7, 18, 0), Local(2026, 3, 14, 9, 0), true, 6 * 86400 + 15 * 3600},
      // The stamp is dated in today's offset: a change of offset alone makes no new day.
      {"offset moved forward across midnight", Local(2026, 3, 13, 23, 30, 0, 0), Local(2026, 3, 14, 0, 40, 0, 60),
       false, 600},
      {"offset moved back across midnight", Local(2026, 3, 14, 0, 30, 0, 60), Local(2026, 3, 13, 23, 45, 0, 0), false,
       900},
      {"flown west, the next local morning", Local(2026, 3, 13, 12, 0, 0, 60), Local(2026, 3, 14, 7, 0, 0, -300), true,
       25 * 3600},
      {"device clock moved back a day", Local(2026, 3, 14, 10, 0), Local(2026, 3, 13, 10, 0), false, -86400},
  };
  for (const auto& c : cases) {
    FirstRunSavedAt(c.saved);
    NextRun(c.now);
    Saves().Load();
    EXPECT_EQ(Saves().IsFirstSessionInDay(), c.firstOfDay) << c.what;
    EXPECT_TRUE(Saves().IsNewSession()) << c.what;
    // The span keeps its sign here, -86,400 for the clock moved back; it is the lives calculation
    // that ignores negative time.
    EXPECT_EQ(TolpaArrow::WholeSeconds(Saves().OfflineTimeSpan()), c.offlineSeconds) << c.what;
    const auto& player = Player();
    EXPECT_EQ(player.dayAndSession.sessionCount, 2) << c.what;
    EXPECT_EQ(player.dayAndSession.dayCount, c.firstOfDay ? 2 : 1) << c.what;
    // The ad count belongs to a day: a new day clears it, while another session on the same day
    // keeps the 2 that were saved.
    EXPECT_EQ(player.rewardedAdWatchedToday, c.firstOfDay ? 0 : 2) << c.what;
    EXPECT_EQ(player.coinInfo.transactionHistory.size(), 1u) << c.what;
    Store().DeleteAll();
  }
}

TEST_F(SaveSystemTest, OfflineTimeCountsIntoTheLivesAndAClockMovedBackCountsNothing) {
  struct Case {
    const char* what;
    WallTime now;
    int life, timer, infinite;
  };
  // Saved at 12:00 with 2 lives, the timer at 20 and 600 s of unlimited lives.
  const Case cases[] = {
      {"75 s later", Local(2026, 3, 14, 12, 1, 15), 5, 15, 525},
      {"the same instant", Local(2026, 3, 14, 12, 0), 2, 20, 600},
      {"an hour earlier", Local(2026, 3, 14, 11, 0), 2, 20, 600},
      {"two thousand years later", Local(4026, 3, 14, 12, 0), 5, 30 - 2147483647 % 30, 0},
  };
  for (const auto& c : cases) {
    // 75 s is more than the 20 on the timer: 1 + 75 / 30 = 3 lives on top of 2, the timer at 30 -
    // 75 % 30 = 15, and 600 - 75 = 525 s of unlimited time. Two thousand years are more seconds
    // than an int holds; the span is cut to the largest int, whose remainder by 30 is 7, so the
    // timer ends at 23.
    FirstRunSavedAt(Local(2026, 3, 14, 12, 0));
    NextRun(c.now);
    Saves().Load();
    EXPECT_EQ(Player().lifeInfo.life, c.life) << c.what;
    EXPECT_EQ(Player().lifeInfo.regenLifeTimer, c.timer) << c.what;
    EXPECT_EQ(Player().lifeInfo.infiniteLifeTime, c.infinite) << c.what;
    Store().DeleteAll();
  }
}

// A record whose text around one container reads, with fields of the wrong type inside it.
std::string RecordWithPlayer(const std::string& playerJson) {
  // The record holds a container as JSON text inside a JSON string, so quotes and backslashes of
  // the inner text need a backslash: {"a":1} becomes {\"a\":1}. Line breaks are not escaped, so
  // the inner text must have none. The stamp is the fixture's start time, which leaves no offline
  // time to change the loaded lives.
  std::string escaped;
  for (char c : playerJson) {
    if (c == '"' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return R"({"saveTimeStamp":"2026-03-14T12:00:00.0000000+01:00","serializableObjectDatas":[")" + escaped + R"("]})";
}

TEST_F(SaveSystemTest, AWrongTypedFieldIsKeptAsideWithOneErrorAndEveryOtherFieldLoads) {
  const std::string text = RecordWithPlayer(
      R"({"currentLevel":"seven","lifeInfo":{"life":"x","regenLifeTimer":12},)"
      R"("coinInfo":{"earnedCoin":40,"transactionHistory":[{"value":"much"}]},)"
      R"("dayAndSession":{"dayCount":4,"sessionCount":9},"boosterOwned":[1,"a",2],"sfxOn":false,"hapticOn":0})");
  Store().SetString("SaveData", text);
  Saves().Load();
  const auto& player = Player();
  EXPECT_EQ(player.currentLevel, 0);
  EXPECT_EQ(player.lifeInfo.life, 5);
  EXPECT_EQ(player.lifeInfo.regenLifeTimer, 12);
  EXPECT_EQ(player.coinInfo.earnedCoin, 40);
  ASSERT_EQ(player.coinInfo.transactionHistory.size(), 1u);  // the entry loads, its bad value keeps the default
  EXPECT_EQ(player.coinInfo.transactionHistory[0].value, 0);
  EXPECT_EQ(player.dayAndSession.sessionCount, 10);
  // One bad element sends the whole list back to its reset value; keeping just the good ones as 1
  // and 2 would move the last count to another position.
  EXPECT_EQ(player.boosterOwned, (std::vector<int>{0, 0, 0}));
  EXPECT_FALSE(player.sfxOn);
  EXPECT_TRUE(player.hapticOn);
  // The stored text is copied aside before any save can replace it, and one line says what was wrong.
  EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), text);
  EXPECT_EQ(log.Count(LogKind::Warning), 0);
  // Five fields are bad, but a single line names them with their paths, so a badly damaged record
  // does not flood the log.
  ASSERT_EQ(log.Count(LogKind::Error), 1);
  EXPECT_TRUE(log.Has(LogKind::Error,
                      "The saved data under \"SaveData\" has fields that cannot be read (PlayerData: currentLevel: "
                      "expected an integer, got a string; PlayerData: lifeInfo.life: expected an integer, got a string; "
                      "PlayerData: coinInfo.transactionHistory[0].value: expected an integer, got a string; PlayerData: "
                      "boosterOwned[1]: expected an integer, got a string; PlayerData: hapticOn: expected true or false, "
                      "got an integer); kept a copy under \"SaveData.corrupt.20260314T110000Z\""));
  EXPECT_TRUE(Saves().Loaded());
  // The copy was kept, so saving is on and the main record is replaced; the copy must still hold
  // the old text with its bad fields.
  Saves().Save();
  EXPECT_EQ((*StoredPlayer())["coinInfo"]["earnedCoin"], 40);
  EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), text);
}

TEST_F(SaveSystemTest, OneWrongTypedFieldIsNamedAndTheFieldsAroundItKeepTheirValues) {
  struct Case {
    const char* player;
    const char* named;
    int level;
    long long earned;
  };
  // 1e20 is a whole number but does not fit the field, so it is refused rather than cut. In the
  // last row the level must be the reset value 0 and not the 3 given first: a bad later value
  // cancels the earlier good one.
  const Case cases[] = {
      {R"({"currentLevel":"7x","coinInfo":{"earnedCoin":40},"dayAndSession":{"sessionCount":5}})",
       "PlayerData: currentLevel: expected an integer, got a string", 0, 40},
      {R"({"currentLevel":7,"coinInfo":"lots","dayAndSession":{"sessionCount":5}})",
       "PlayerData: coinInfo: expected an object, got a string", 7, 0},
      {R"({"currentLevel":1e20,"coinInfo":{"earnedCoin":40},"dayAndSession":{"sessionCount":5}})",
       "PlayerData: currentLevel: expected an integer, got a number", 0, 40},
      // Given twice, the last value counts, even after the first one was read.
      {R"({"currentLevel":3,"coinInfo":{"earnedCoin":40},"dayAndSession":{"sessionCount":5},"currentLevel":"7x"})",
       "PlayerData: currentLevel: expected an integer, got a string", 0, 40},
  };
  for (const auto& c : cases) {
    NextRun(Local(2026, 3, 14, 12, 0));
    // The clock reads the same in each row, so a copy left from the row before would push the new
    // one to a key ending in -2.
    Store().DeleteAll();
    log.Clear();
    const std::string text = RecordWithPlayer(c.player);
    Store().SetString("SaveData", text);
    Saves().Load();
    EXPECT_EQ(Player().currentLevel, c.level) << c.player;
    EXPECT_EQ(Player().coinInfo.earnedCoin, c.earned) << c.player;
    EXPECT_EQ(log.Count(LogKind::Error), 1) << c.player;
    EXPECT_TRUE(log.Has(LogKind::Error, c.named)) << c.player;
    EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), text) << c.player;
    EXPECT_TRUE(Saves().Loaded()) << c.player;
  }
}

// The copy could not be kept: a full disk refuses it, or the store fell back to memory and would lose it
// with the run. The record is then the only text of the player's progress, and this run never saves over it.
TEST_F(SaveSystemTest, ARecordWhoseCopyCannotBeKeptIsNeverSavedOver) {
  const std::string unreadable = R"({"saveTimeStamp":"2026-03)";
  const std::string wrongTyped = RecordWithPlayer(R"({"currentLevel":"7x","playCount":3})");
  struct Case {
    const char* what;
    const std::string& text;
    bool refuseCopies;
    bool inMemoryOnly;
    const char* line;
  };
  const Case cases[] = {
      {"unreadable, the copy refused", unreadable, true, false, "cannot be read (not JSON"},
      {"unreadable, memory only", unreadable, false, true, "cannot be read (not JSON"},
      {"a wrong-typed field, the copy refused", wrongTyped, true, false, "has fields that cannot be read (PlayerData: currentLevel"},
      {"a wrong-typed field, memory only", wrongTyped, false, true, "has fields that cannot be read (PlayerData: currentLevel"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NextRun(Local(2026, 3, 14, 12, 0));
    auto owned = std::make_unique<StorageTests::FaultyPrefsStore>();
    // Prefs takes ownership below; the reference stays usable until another store is set, which
    // NextRun does in the next row.
    StorageTests::FaultyPrefsStore& store = *owned;
    store.SetString("SaveData", c.text);
    // Just the keys of copies are refused, so a save over SaveData would succeed if it were tried;
    // the unchanged text at the end shows that it was not.
    if (c.refuseCopies) store.refuses = [](std::string_view key) { return key.find(".corrupt.") != std::string_view::npos; };
    store.inMemoryOnly = c.inMemoryOnly;
    Platform::Prefs::SetStore(std::move(owned));
    log.Clear();

    Saves().Load();
    // Loaded stays false although the run plays on, and this is the state in which Save writes
    // nothing.
    EXPECT_FALSE(Saves().Loaded());
    EXPECT_EQ(store.refusedWrites, c.refuseCopies ? 1 : 0);
    ASSERT_EQ(log.Count(LogKind::Error), 1);
    EXPECT_TRUE(log.Has(LogKind::Error, c.line));
    EXPECT_TRUE(log.Has(LogKind::Error, "could not be copied to \"SaveData.corrupt.20260314T110000Z\""));
    // The run plays on; none of its saves replaces the record.
    Player().currentLevel = 12;
    Saves().Save();
    Saves().Save();
    EXPECT_EQ(store.GetString("SaveData"), c.text);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
  }
}

TEST_F(SaveSystemTest, AnUnreadableRecordIsKeptAsideAndTheRunStartsAfreshWithSavingOn) {
  const std::string stamp = R"("saveTimeStamp":"2026-03-14T11:00:00.0000000+01:00")";
  struct Case {
    const char* what;
    std::string text;
  };
  // The rows fail at different depths: the outer text, its shape, the stamp, the list, and the
  // text inside the list. Each of them rejects the record as a whole.
  const Case cases[] = {
      {"not JSON", "{\"saveTimeStamp\":\"2026-03"},
      {"not an object", "[1,2,3]"},
      {"a stamp of the wrong type", R"({"saveTimeStamp":5,"serializableObjectDatas":["{}"]})"},
      {"texts of the wrong type", "{" + stamp + R"(,"serializableObjectDatas":[{}]})"},
      {"an unreadable stamp", R"({"saveTimeStamp":"yesterday","serializableObjectDatas":["{}"]})"},
      {"no stamp", R"({"serializableObjectDatas":["{}"]})"},
      {"no container text", "{" + stamp + R"(,"serializableObjectDatas":[]})"},
      {"a container text that is not JSON", "{" + stamp + R"(,"serializableObjectDatas":["{\"currentLevel\":"]})"},
      {"a container text that is no object", "{" + stamp + R"(,"serializableObjectDatas":["[5]"]})"},
  };
  for (const auto& c : cases) {
    NextRun(Local(2026, 3, 14, 12, 0));
    Store().DeleteAll();
    Store().SetString("SaveData", c.text);
    Saves().Load();
    EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), c.text) << c.what;
    EXPECT_TRUE(log.Has(LogKind::Error, "The saved data under \"SaveData\" cannot be read")) << c.what;
    EXPECT_TRUE(Saves().Loaded()) << c.what;
    // Even a good stamp from 11:00 the same day is dropped with the rest, so this counts as a
    // first start: session 1, the first of the day, with the 100 starting coins.
    EXPECT_TRUE(Saves().IsFirstSessionInDay()) << c.what;
    EXPECT_EQ(Player().dayAndSession.sessionCount, 1) << c.what;
    EXPECT_EQ(Player().Coin(), 100) << c.what;
    Saves().Save();
    EXPECT_TRUE(TolpaArrow::SaveData::FromText(StoredRecord())) << c.what;
    EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), c.text) << c.what;
    log.Clear();
  }
}

// Records far larger than a player makes in years: a long coin history, and a member of many keys the
// player record does not know. They load whole (the reader is linear in their size) and save back.
TEST_F(SaveSystemTest, LargeRecordsLoadWhole) {
  namespace Inputs = TestSupport::LargeInputs;
  struct Case {
    int transactions;
    int unusedKeys;
  };
  for (const Case c : {Case{20000, 0}, Case{1, 50000}}) {
    SCOPED_TRACE(std::to_string(c.transactions) + " transactions, " + std::to_string(c.unusedKeys) + " unused keys");
    NextRun(Local(2026, 3, 14, 12, 0));
    Store().SetString("SaveData", Inputs::SaveRecord(Inputs::PlayerText(c.transactions, c.unusedKeys)));
    log.Clear();
    Saves().Load();
    // Keys the player record does not know are passed over without a warning, even 50,000 of them.
    EXPECT_EQ(log.Total(), 0);
    EXPECT_EQ(Player().currentLevel, 12);
    EXPECT_EQ(Player().coinInfo.transactionHistory.size(), static_cast<std::size_t>(c.transactions));
    EXPECT_EQ(Player().Coin(), 25LL * c.transactions);
    Saves().Save();
    EXPECT_EQ((*StoredPlayer())["coinInfo"]["transactionHistory"].size(), static_cast<std::size_t>(c.transactions));
  }
}

TEST_F(SaveSystemTest, AKeptCopyIsNeverOverwritten) {
  Store().SetString("SaveData.corrupt.20260314T110000Z", "first");
  Store().SetString("SaveData.corrupt.20260314T110000Z-2", "second");
  // This is not JSON, so the load has to keep it aside. The plain key and the one ending in -2 are
  // taken, so the copy goes to -3.
  Store().SetString("SaveData", "third");
  Saves().Load();
  EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z"), "first");
  EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z-2"), "second");
  EXPECT_EQ(Store().GetString("SaveData.corrupt.20260314T110000Z-3"), "third");
  EXPECT_TRUE(log.Has(LogKind::Error, "kept a copy under \"SaveData.corrupt.20260314T110000Z-3\""));
}

TEST_F(SaveSystemTest, SavesBeforeTheLoadWriteNothingAndLaterSavesReplaceTheRecord) {
  // Before a load the player does not yet hold the stored progress, and writing it out would
  // replace the real record; Save therefore returns without writing or logging.
  Saves().Save();
  EXPECT_FALSE(Store().HasKey("SaveData"));
  EXPECT_EQ(log.Total(), 0);

  Saves().Load();
  Saves().Save();
  const std::string first = StoredRecord();
  // A quarter of a second must be enough to order two records, so the stamp's fraction takes part
  // in the comparison.
  clock->AdvanceSeconds(0.25);
  Player().currentLevel = 3;
  Saves().Save();
  const std::string second = StoredRecord();
  EXPECT_NE(TolpaArrow::SaveData::FromText(first)->saveTimeStamp,
            TolpaArrow::SaveData::FromText(second)->saveTimeStamp);
  EXPECT_TRUE(TolpaArrow::SaveData::FromText(second)->IsNewerThan(*TolpaArrow::SaveData::FromText(first)));
  EXPECT_EQ((*StoredPlayer())["currentLevel"], 3);

  // Init clears both flags, which turns saving off again until the next load: level 4 is not
  // written and the stored 3 stays.
  Saves().Init();
  EXPECT_FALSE(Saves().Loaded());
  EXPECT_FALSE(Saves().CloudLoaded());
  Player().currentLevel = 4;
  Saves().Save();
  EXPECT_EQ((*StoredPlayer())["currentLevel"], 3);

  Saves().Load();
  Saves().Delete();
  EXPECT_FALSE(Store().HasKey("SaveData"));
}

TEST_F(SaveSystemTest, ASecondLoadInTheRunCountsOnTheSameSession) {
  Saves().Load();
  // Stores the session count of 1, so that the second load reads it and counts on to 2.
  Saves().Save();
  Saves().Load();
  EXPECT_TRUE(Saves().IsNewSession());
  EXPECT_FALSE(Saves().IsFirstSessionInDay());
  // Each load runs the loaded hook, and a new session stays new for the whole run.
  EXPECT_EQ(Player().dayAndSession.sessionCount, 2);
  EXPECT_EQ(Engine::Runtime::Get().FindObjectsOfType<TolpaArrow::TimeManager>().size(), 1u);
  // The hook runs twice but must connect once; a second connection would do each second's work
  // twice.
  EXPECT_EQ(TolpaArrow::TimeManager::Instance()->OnASecondPassedRealtime.Count(), 1u);
}

TEST_F(SaveSystemTest, TheFileModeIsNotImplemented) {
  Saves().saveType = SaveType::File;
  Player().currentLevel = 9;
  EXPECT_THROW(Saves().Load(), NotImplementedException);
  EXPECT_EQ(Player().currentLevel, 0);  // the resets ran first
  EXPECT_FALSE(Saves().Loaded());
  EXPECT_THROW(Saves().Delete(), NotImplementedException);
  // Save returns at once while nothing is loaded, so the flag is set by hand to reach the branch
  // for the save type.
  Saves().SetLoaded(true);
  try {
    Saves().Save();
    ADD_FAILURE() << "no failure";
  } catch (const NotImplementedException& e) {
    EXPECT_STREQ(e.what(), "The save type File is not implemented");
  }
  EXPECT_FALSE(Store().HasKey("SaveData"));
}

TEST_F(SaveSystemTest, TheCloudModeWithoutItsProfileComponentSavesLocallyAndSaysSo) {
  Saves().saveType = SaveType::Cloud;
  // The local record is loaded and later saved as usual; the missing cloud side adds an error to
  // the log at each step.
  Saves().Load();
  EXPECT_TRUE(Saves().Loaded());
  EXPECT_FALSE(Saves().CloudLoaded());  // left to the start-up fallback
  EXPECT_TRUE(log.Has(LogKind::Error, "the cloud profile is not fetched"));
  Saves().Save();
  EXPECT_TRUE(Store().HasKey("SaveData"));
  EXPECT_TRUE(log.Has(LogKind::Error, "the cloud profile is not pushed"));
  EXPECT_THROW(Saves().Delete(), NotImplementedException);
}

TEST_F(SaveSystemTest, ContainersAreResetAndReadInTheirListOrder) {
  std::vector<std::string> calls;
  Notebook notebook(calls);
  TolpaArrow::DataManager::RegisterContainerAsset("Notebook", [&]() -> TolpaArrow::DataContainer& { return notebook; });
  // The player's loaded hook raises this callback while its reset raises nothing, so the list gets
  // a line for PlayerData loading but none for its reset.
  Player().OnLevelInfoChanged.Connect([&] { calls.push_back("PlayerData loaded"); });
  Saves().dataContainers = {"PlayerData", "Notebook"};
  Saves().Load();
  // The notebook is reset before the player's loaded hook runs, so the resets are a pass of their
  // own and not a step within each container's load.
  EXPECT_EQ(calls, (std::vector<std::string>{"Notebook reset", "PlayerData loaded", "Notebook loaded blank"}));
  notebook.note = "written";
  Saves().Save();
  const auto record = TolpaArrow::SaveData::FromText(StoredRecord());
  ASSERT_EQ(record->serializableObjectDatas.size(), 2u);
  // The notebook's text carries no container name, just its place in the list, so changing the
  // order of dataContainers would hand stored texts to the wrong containers.
  EXPECT_EQ(record->serializableObjectDatas[1], R"({"note":"written"})");

  calls.clear();
  Saves().Load();
  EXPECT_EQ(calls, (std::vector<std::string>{"Notebook reset", "PlayerData loaded", "Notebook loaded written"}));
}

TEST_F(SaveSystemTest, AnUnknownContainerNameLoadsAndSavesNothing) {
  Store().SetString("SaveData", "kept as it is");
  Saves().dataContainers = {"PlayerData", "Missing"};
  Player().currentLevel = 5;
  // The names are looked up before any container is touched: PlayerData comes first and exists,
  // yet it is not reset and keeps level 5.
  Saves().Load();
  EXPECT_TRUE(log.Has(LogKind::Error, "no data container asset is named \"Missing\""));
  EXPECT_FALSE(Saves().Loaded());
  EXPECT_EQ(Player().currentLevel, 5);
  Saves().Save();
  EXPECT_EQ(StoredRecord(), "kept as it is");
}

}  // namespace
