// Fixture of the game-state tests: the packaged settings, a fake wall clock, and a preference store on a
// real file that outlives simulated runs of the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "EngineTest.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "Platform/Time/WallClock.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace GameStateTests {

// The instant whose local time at the offset (minutes east of UTC) is the given date and time.
inline Platform::WallTime Local(int year, int month, int day, int hour, int minute, int second = 0,
                                int offsetMinutes = 60) {
  const std::int64_t localSeconds =
      Platform::DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return Platform::WallTime{(localSeconds - offsetMinutes * 60) * Platform::WallTime::TICKS_PER_SECOND,
                            offsetMinutes * 60};
}

class GameStateTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    StartRun(Local(2026, 3, 14, 12, 0));
  }

  // A new run of the game at `now`: fresh static state and world, the same store file.
  void StartRun(Platform::WallTime now) {
    Platform::StaticState::ResetAll();
    TolpaArrow::RegisterTolpaArrowTypes();
    Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
    clock = &Platform::WallClock::UseFake(now);
    Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(folder / "prefs.sqlite"));
  }
  void NextRun(Platform::WallTime now) { StartRun(now); }

  // Steps frames of `dt` for `seconds`, moving the wall clock along with the frame loop.
  void Live(double seconds, double dt = FRAME) {
    const double end = Engine::Time::RealtimeSinceStartup() + seconds - 1e-9;
    while (Engine::Time::RealtimeSinceStartup() < end) {
      clock->AdvanceSeconds(dt);
      Step(dt);
    }
  }

  static TolpaArrow::DataManager& Saves() { return TolpaArrow::DataManager::Instance(); }
  static TolpaArrow::PlayerData& Player() { return TolpaArrow::PlayerData::Instance(); }
  static Platform::IPrefsStore& Store() { return Platform::Prefs::Store(); }
  static std::string StoredRecord() { return Store().GetString("SaveData"); }
  // The player text of the stored record, parsed; none when the record is unreadable.
  static std::optional<Platform::Json::Value> StoredPlayer() {
    const auto record = TolpaArrow::SaveData::FromText(StoredRecord());
    if (!record || record->serializableObjectDatas.empty()) return std::nullopt;
    return Platform::Json::Parse(record->serializableObjectDatas[0]);
  }

  StorageTests::TempFolder folder;
  Platform::FakeWallClock* clock = nullptr;
};

}  // namespace GameStateTests
