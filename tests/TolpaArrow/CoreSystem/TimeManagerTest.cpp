// The clock: its ticks, the day count on the real-time tick, and the report of seconds skipped while paused.
#include <vector>

#include <gtest/gtest.h>

#include "GameStateTest.h"
#include "TolpaArrow/Runtime/CoreSystem/TimeManager.h"

namespace {

using GameStateTests::Local;
using TolpaArrow::TimeManager;

class TimeManagerTest : public GameStateTests::GameStateTest {
 protected:
  // The clock as the start-up load brings it in; its routines start at the first frame.
  TimeManager& LoadedClock() {
    Saves().Load();
    TimeManager* clock = TimeManager::Instance();
    Live(FRAME);
    return *clock;
  }
  void Pause(double seconds) {
    World().SetPaused(true);
    Step();  // a paused loop does not tick
    clock->AdvanceSeconds(seconds);
    World().SetPaused(false);
  }
};

TEST_F(TimeManagerTest, TicksOncePerSecondOfGameAndOfRealTimeAndRaisesEveryFrame) {
  auto& time = LoadedClock();
  int frames = 0, gameSeconds = 0, realSeconds = 0;
  time.OnUpdate.Connect([&] { ++frames; });
  time.OnASecondPassed.Connect([&] { ++gameSeconds; });
  time.OnASecondPassedRealtime.Connect([&] { ++realSeconds; });
  Live(3.0);
  EXPECT_EQ(frames, 180);
  EXPECT_EQ(gameSeconds, 3);
  EXPECT_EQ(realSeconds, 3);

  Engine::Time::SetTimeScale(0);
  Live(2.0);
  EXPECT_EQ(gameSeconds, 3);  // game time stands still
  EXPECT_EQ(realSeconds, 5);
}

TEST_F(TimeManagerTest, TheRealTimeTickDrivesThePlayersLives) {
  LoadedClock();
  Player().lifeInfo.life = 3;
  Player().lifeInfo.regenLifeTimer = 1;
  Live(1.0);
  EXPECT_EQ(Player().lifeInfo.life, 4);
  EXPECT_EQ(Player().lifeInfo.regenLifeTimer, 30);
  Live(30.0);
  EXPECT_EQ(Player().lifeInfo.life, 5);
}

TEST_F(TimeManagerTest, AResumeReportsTheWholeSecondsSinceTheLastRealTimeTick) {
  auto& time = LoadedClock();
  Live(1.0);  // ends on a real-time tick
  std::vector<int> skips;
  time.OnTimeSkip.Connect([&](int seconds) { skips.push_back(seconds); });
  Player().lifeInfo.life = 1;
  Player().lifeInfo.regenLifeTimer = 29;

  Pause(75.9);
  EXPECT_EQ(skips, std::vector<int>{75});
  EXPECT_EQ(Player().lifeInfo.life, 4);  // 75 / 30 + 1 lives for the skipped time
  EXPECT_EQ(Player().lifeInfo.regenLifeTimer, 15);

  Live(1.0);
  Pause(0.5);
  EXPECT_EQ(skips.size(), 1u);  // within the same second: nothing
}

TEST_F(TimeManagerTest, ItRecordsTheTimeWhenCreatedNotOnlyWhenItStarts) {
  auto* time = TimeManager::Instance();
  std::vector<int> skips;
  time->OnTimeSkip.Connect([&](int seconds) { skips.push_back(seconds); });
  Pause(10.2);  // before its first frame
  EXPECT_EQ(skips, std::vector<int>{10});
}

TEST_F(TimeManagerTest, CrossingLocalMidnightAddsOneDayAtTheFirstTickAfterIt) {
  NextRun(Local(2026, 3, 14, 23, 59, 57));
  LoadedClock();
  int changes = 0;
  Player().dayAndSession.OnDayAndSessionChanged.Connect([&] { ++changes; });
  Live(2.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 1);
  Live(3.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(TimeManagerTest, APauseOverThreeMidnightsAddsOneDay) {
  NextRun(Local(2026, 3, 14, 22, 0));
  LoadedClock();
  Pause(3 * 86400.0);
  Live(1.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 2);
  Live(5.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 2);
}

TEST_F(TimeManagerTest, AClockSetBackADayNeitherSubtractsNorAddsADay) {
  NextRun(Local(2026, 3, 14, 23, 59, 50));
  LoadedClock();
  int changes = 0;
  Player().dayAndSession.OnDayAndSessionChanged.Connect([&] { ++changes; });
  clock->AdvanceSeconds(-86400);
  Live(5.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 1);
  EXPECT_EQ(changes, 0);
  Live(10.0);  // the ticks now compare against the earlier time: its own midnight still counts
  EXPECT_EQ(Player().dayAndSession.dayCount, 2);
  EXPECT_EQ(changes, 1);
}

TEST_F(TimeManagerTest, AChangeOfOffsetAloneMakesNoDay) {
  NextRun(Local(2026, 3, 14, 23, 30, 0, 0));
  LoadedClock();
  clock->SetOffset(2 * 3600);  // now 01:30 on the 15th, local
  Live(3.0);
  EXPECT_EQ(Player().dayAndSession.dayCount, 1);
}

}  // namespace
