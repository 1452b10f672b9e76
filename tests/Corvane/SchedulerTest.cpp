// Scheduler timeouts and intervals against the stepped clock: the millisecond rule, cancellation, time scale.
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "EngineTest.h"

namespace {

using Corvane::Runtime::Utils::Scheduler;
using Platform::LogKind;

// Checks the scheduler by stepping frames of known length and counting how often a callback has
// run. A delay is first turned into whole milliseconds, and one that cannot be is warned about and
// never run. Otherwise the callback runs in the first frame that reaches the delay, and an
// interval starts a new wait after each run. Waits follow scaled game time unless the call asks
// for real time, and the returned handle cancels runs still to come.
class SchedulerTest : public TestSupport::EngineTest {};

TEST(SchedulerDelay, SecondsBecomeWholeMillisecondsTruncatedInSinglePrecision) {
  struct Case {
    float seconds;
    std::optional<int> milliseconds;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // 1.5 ms is cut to 1 and 0.9 ms to 0. 2000000 s still fits an int as 2000000000 ms, but 2147484
  // s would be 2147484000, above the limit of 2147483647, and yields no value.
  for (const Case& c : {Case{0.0015f, 1}, Case{0.0009f, 0}, Case{0.0f, 0}, Case{-0.0f, 0}, Case{1.0f, 1000},
                        Case{2.5f, 2500}, Case{0.001f, 1}, Case{2000000.0f, 2000000000}, Case{-0.001f, std::nullopt},
                        Case{-1.0f, std::nullopt}, Case{nan, std::nullopt}, Case{inf, std::nullopt},
                        Case{2147484.0f, std::nullopt}}) {
    EXPECT_EQ(Scheduler::DelayMilliseconds(c.seconds), c.milliseconds) << c.seconds;
  }
}

TEST_F(SchedulerTest, ATimeoutOfFifteenTenthsOfAMillisecondWaitsOne) {
  int calls = 0;
  Scheduler::SetTimeout([&] { ++calls; }, 0.0015f);
  Step(0.0006);
  EXPECT_EQ(calls, 0);
  Step(0.0006);  // 1.2 ms accumulated: past 1 ms, short of 1.5 ms
  EXPECT_EQ(calls, 1);
  StepFrames(3);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, AZeroTimeoutRunsAtTheNextFrameNeverInsideTheCall) {
  int calls = 0;
  Scheduler::SetTimeout([&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, TheWaitEndsAtTheFirstFrameThatReachesTheDelay) {
  int calls = 0;
  Scheduler::SetTimeout([&] { ++calls; }, 0.1f);
  // The delay is 100 ms; nine frames stop at 99, and the tenth reaches 110.
  StepFrames(9, 0.011);  // 99 ms
  EXPECT_EQ(calls, 0);
  Step(0.011);
  EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerTest, ACancelledTimeoutNeverRunsAndSaysNothing) {
  int calls = 0;
  auto handle = Scheduler::SetTimeout([&] { ++calls; }, 1);
  StepSeconds(0.5);
  handle.Cancel();
  EXPECT_TRUE(handle.IsCancellationRequested());
  StepSeconds(2);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(SchedulerTest, CancellingAfterTheRunHasNoEffectAndLosingTheHandleDoesNotCancel) {
  int calls = 0;
  {
    // The inner scope destroys this handle before the wait is over.
    auto lost = Scheduler::SetTimeout([&] { ++calls; }, 0.2f);
  }
  auto handle = Scheduler::SetTimeout([&] { ++calls; }, 0.2f);
  StepSeconds(0.25);
  EXPECT_EQ(calls, 2);
  handle.Cancel();
  StepSeconds(1);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, GameTimeStandsStillAtTimeScaleZeroUnlessTheTimeoutIgnoresIt) {
  int gameCalls = 0;
  int realCalls = 0;
  Engine::Time::SetTimeScale(0);
  Scheduler::SetTimeout([&] { ++gameCalls; }, 0.5f);
  Scheduler::SetTimeout([&] { ++realCalls; }, 0.5f, true);
  StepSeconds(5);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(realCalls, 1);
  // 0.26 s of real time at scale 2 is 0.52 s of game time, just past the 0.5 s delay, which had
  // not advanced during the five seconds at scale 0.
  Engine::Time::SetTimeScale(2);
  StepSeconds(0.26);
  EXPECT_EQ(gameCalls, 1);
}

TEST_F(SchedulerTest, DelaysThatCannotBeWaitedNeverRunAndAreWarnedAbout) {
  int calls = 0;
  // -0.0001 s would truncate to 0 ms, so the sign has to be judged before the fraction is cut off.
  // 3.0e6 s is too many milliseconds for an int.
  for (float seconds : {-1.0f, -0.0001f, std::numeric_limits<float>::quiet_NaN(), 3.0e6f}) {
    Scheduler::SetTimeout([&] { ++calls; }, seconds);
    Scheduler::SetInterval([&] { ++calls; }, seconds);
  }
  StepSeconds(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(log.Count(LogKind::Warning, "Scheduler.SetTimeout: a delay of"), 4);
  EXPECT_EQ(log.Count(LogKind::Warning, "Scheduler.SetInterval: a delay of"), 4);
}

TEST_F(SchedulerTest, AFailingTimeoutIsReportedAsAnUnobservedTaskFailure) {
  Scheduler::SetTimeout([] { throw std::runtime_error("timeout failed"); }, 0);
  // The exception ends up in the log and does not come out of Step.
  Step();
  EXPECT_TRUE(log.Has(LogKind::Exception, "timeout failed"));
}

TEST_F(SchedulerTest, AnIntervalRunsOneIntervalAfterEachRunUntilCancelled) {
  int calls = 0;
  auto handle = Scheduler::SetInterval([&] { ++calls; }, 0.25f);
  StepFrames(12, 0.02);  // 0.24 s
  EXPECT_EQ(calls, 0);
  Step(0.02);  // 0.26 s: the first run
  EXPECT_EQ(calls, 1);
  StepFrames(12, 0.02);  // the next wait starts after the run: the second run comes at 0.52 s
  EXPECT_EQ(calls, 1);
  Step(0.02);
  EXPECT_EQ(calls, 2);
  handle.Cancel();
  StepSeconds(2);
  EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerTest, MissedIntervalsAreNeverMadeUp) {
  int calls = 0;
  Engine::Time::SetTimeScale(10);  // every frame is 1/6 s of game time, longer than the interval
  auto handle = Scheduler::SetInterval([&] { ++calls; }, 0.1f);
  StepFrames(6);  // 1 s of game time: ten intervals, but one run per frame at most
  EXPECT_EQ(calls, 6);
  // The callback holds the counter by reference, so the interval is stopped before that variable
  // goes out of scope.
  handle.Cancel();
}

TEST_F(SchedulerTest, CancellingDuringARunLetsItFinishAndStartsNoOther) {
  int calls = 0;
  bool finished = false;
  // The handle is declared first so the callback can capture it. The first run comes only after a
  // wait, so the assignment is finished by then.
  Corvane::Runtime::Utils::CancellationHandle handle;
  handle = Scheduler::SetInterval(
      [&] {
        ++calls;
        handle.Cancel();
        finished = true;
      },
      0.1f);
  StepSeconds(1);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(finished);
}

TEST_F(SchedulerTest, AFailingIntervalStopsForGood) {
  int calls = 0;
  Scheduler::SetInterval(
      [&] {
        if (++calls == 2) throw std::runtime_error("interval failed");
      },
      0.1f);
  // One second has room for several more runs after the second; the count staying at 2 shows the
  // failure ended the interval.
  StepSeconds(1);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Count(LogKind::Exception, "interval failed"), 1);
}

}  // namespace
