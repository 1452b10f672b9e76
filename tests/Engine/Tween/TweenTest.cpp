// Value tweens on the stepped clock: timing, delays, loops, kills, time modes and dead targets.
#include <stdexcept>
#include <vector>

#include "EngineTest.h"
#include "Gauge.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Node;
using Engine::Tween;
using Engine::Tweens;

using TweenTests::Gauge;
using TweenTests::TweenGauge;

// Checks single tweens on a clock stepped at 60 frames a second, so 0.3 seconds is 18 frames. Most
// tests tween the one gauge made in SetUp, count callbacks in local variables, and compare the
// value after a known number of frames. Building a tween changes nothing until the next step,
// except where From sets its start value at once. The later tests cover what happens around a
// tween: a target that dies, callbacks that throw, routines that wait, and a reset of all static
// state.
class TweenTest : public TestSupport::EngineTest {
 protected:
  Gauge* gauge = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    gauge = Node::Create("gauge")->AddComponent<Gauge>();
  }
};

TEST_F(TweenTest, ReachesItsEndExactlyAtItsDurationAndCompletesOnceOnALaterFrame) {
  int completions = 0;
  long long completedOnFrame = -1;
  TweenGauge(gauge, 1.0f, 0.3f).SetEase(Ease::Linear).OnComplete([&] {
    ++completions;
    completedOnFrame = Engine::Time::FrameCount();
  });
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(gauge->value, 0.0f);  // nothing moves inside the call that made it
  // Nine of the 18 frames, so halfway.
  StepFrames(9);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4f);
  StepFrames(9);
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_EQ(completions, 1);
  // The completion runs in the very frame that reaches the end value, not one later.
  EXPECT_EQ(completedOnFrame, 18);
  StepFrames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationAndDelayedCallsCompleteOnTheNextStepNotInTheCall) {
  int done = 0;
  TweenGauge(gauge, 4.0f, 0.0f).OnComplete([&] { ++done; });
  // A delayed call of zero seconds follows the same rule as a tween of no length: it waits for the
  // next step.
  Tweens::DelayedCall(0, [&] { ++done; });
  EXPECT_EQ(done, 0);
  EXPECT_EQ(gauge->value, 0.0f);
  Step();
  EXPECT_EQ(done, 2);
  EXPECT_EQ(gauge->value, 4.0f);
}

TEST_F(TweenTest, DelayHoldsTheStartValueUntilItEnds) {
  gauge->value = 2;
  int started = 0;
  TweenGauge(gauge, 3.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++started; });
  gauge->value = 5;  // the start value is read when the delay ends, not when the tween is made
  StepSeconds(0.5);
  // OnStart fires as the delay runs out, not when the tween is made.
  EXPECT_EQ(started, 1);
  EXPECT_EQ(gauge->value, 5.0f);
  StepSeconds(0.25);
  // Halfway from 5 to 3; had the start been read at creation, it would be 2.5.
  EXPECT_NEAR(gauge->value, 4.0f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_EQ(gauge->value, 3.0f);
}

TEST_F(TweenTest, YoyoLoopsGoThereAndBackAndEndWhereTheCountSays) {
  // A banner's blink: 0 -> 1 over 0.3 s, six yo-yo loops, 1.8 s in all, ending at 0.
  int steps = 0;
  int completions = 0;
  TweenGauge(gauge, 1.0f, 0.3f)
      .SetEase(Ease::Linear)
      .SetLoops(6, LoopType::Yoyo)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completions; });
  const struct {
    int frames;
    float value;
  } samples[] = {{9, 0.5f}, {9, 1.0f}, {9, 0.5f}, {9, 0.0f}, {18, 1.0f}, {9, 0.5f}, {45, 0.0f}};
  // Each loop takes 18 frames. The samples fall at frames 9, 18, 27, 36, 54, 63 and 108: frame 54
  // ends the third loop at the top, and frame 108 ends the sixth at the bottom.
  for (const auto& sample : samples) {
    StepFrames(sample.frames);
    EXPECT_NEAR(gauge->value, sample.value, 1e-4f) << "at frame " << Engine::Time::FrameCount();
  }
  EXPECT_EQ(gauge->value, 0.0f);
  EXPECT_EQ(steps, 6);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens::IsTweening(gauge));
}

TEST_F(TweenTest, RestartLoopsRunFromTheStartEachTimeAndEndlessLoopsNeverComplete) {
  int completions = 0;
  TweenGauge(gauge, 1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++completions; });
  // A quarter second into the second loop, which began again from 0.
  StepSeconds(0.75);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_EQ(completions, 1);

  gauge->value = 0;
  Tween endless = TweenGauge(gauge, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
  // Thirty seconds is 60 loops, and the count of completions stays at the one from the first
  // tween.
  StepSeconds(30);
  EXPECT_TRUE(endless.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(std::isinf(endless.Duration()));
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEndAndRunsTheCompletionOnce) {
  struct Case {
    int loops;
    LoopType type;
    float end;
  };
  // Yo-yo with an even count ends back at the start.
  const Case cases[] = {{1, LoopType::Restart, 1.0f}, {3, LoopType::Restart, 1.0f}, {2, LoopType::Yoyo, 0.0f},
                        {-1, LoopType::Yoyo, 1.0f}};
  // An endless yo-yo has no last loop, so completing it goes to the target value, 1.
  for (const auto& c : cases) {
    // Each tween reads its start from the gauge, so what the last case left there must be cleared.
    gauge->value = 0;
    int completions = 0;
    int kills = 0;
    Tween tween = TweenGauge(gauge, 1.0f, 1.0f)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&] { ++completions; })
                      .OnKill([&] { ++kills; });
    // Three frames of a one-second tween: it is still in its first loop when killed, whatever its
    // loop count.
    StepFrames(3);
    tween.Kill(true);
    EXPECT_EQ(gauge->value, c.end) << "loops " << c.loops;
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(tween.IsActive());
    StepFrames(3);
    tween.Kill(true);  // a handle to a finished tween is harmless
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(kills, 1);
  }
}

TEST_F(TweenTest, KillWithoutCompleteLeavesTheValueAndSkipsTheCompletion) {
  int completions = 0;
  int kills = 0;
  Tween tween = TweenGauge(gauge, 1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; }).OnKill([&] {
    ++kills;
  });
  StepSeconds(0.5);
  tween.Kill();
  // Read right after the kill, so that the second that follows can show the value no longer moves.
  const float held = gauge->value;
  StepSeconds(1);
  EXPECT_EQ(gauge->value, held);
  EXPECT_NEAR(held, 0.5f, 1e-4f);
  EXPECT_EQ(completions, 0);
  // OnKill runs for a plain kill as well; only the completion is skipped.
  EXPECT_EQ(kills, 1);
}

TEST_F(TweenTest, KillTargetEndsOnlyThatTargetsTweens) {
  Gauge* other = Node::Create("other")->AddComponent<Gauge>();
  int completions = 0;
  TweenGauge(gauge, 1.0f, 1.0f).OnComplete([&] { ++completions; });
  TweenGauge(gauge, 1.0f, 2.0f).OnComplete([&] { ++completions; });
  TweenGauge(other, 1.0f, 1.0f);
  Step();
  // Returns how many tweens it ended. Both had 1 as their end, so the gauge stands at 1 whichever
  // was completed last.
  EXPECT_EQ(Tweens::KillTarget(gauge, true), 2);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_FALSE(Tweens::IsTweening(gauge));
  EXPECT_TRUE(Tweens::IsTweening(other));
  EXPECT_EQ(Tweens::KillTarget(gauge), 0);
  // Null is accepted and matches nothing.
  EXPECT_EQ(Tweens::KillTarget(nullptr), 0);
}

TEST_F(TweenTest, ATweenWhoseTargetDiedEndsSilently) {
  int callbacks = 0;
  Tween tween = TweenGauge(gauge, 1.0f, 1.0f)
                    .OnUpdate([&] { ++callbacks; })
                    .OnComplete([&] { ++callbacks; })
                    .OnKill([&] { ++callbacks; });
  Step();
  // The one step ran OnUpdate once; this count must not change again.
  EXPECT_EQ(callbacks, 1);
  // With the target gone the tween may not touch it, so it ends without an update, a completion or
  // even OnKill.
  Engine::DestroyImmediate(gauge->GetNode());
  StepSeconds(2);
  EXPECT_EQ(callbacks, 1);
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  EXPECT_EQ(callbacks, 1);
  // A target that dies is a normal end and logs nothing.
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroAndGameTimeOnesStandStill) {
  Gauge* realTime = Node::Create("real")->AddComponent<Gauge>();
  Engine::Time::SetTimeScale(0);
  TweenGauge(gauge, 1.0f, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time.
  TweenGauge(realTime, 1.0f, 0.5f).SetUpdate(true);
  StepSeconds(0.5);
  EXPECT_EQ(gauge->value, 0.0f);
  EXPECT_EQ(realTime->value, 1.0f);
  Engine::Time::SetTimeScale(2);
  // At double speed a quarter second of real time is half a second of game time, the whole length
  // of the tween that stood still.
  StepSeconds(0.25);
  EXPECT_EQ(gauge->value, 1.0f);
}

TEST_F(TweenTest, CompetingTweensBothRunAndTheLaterOneWinsEachFrame) {
  int completions = 0;
  // The order of creation matters: tweens on one value are applied in the order they were made,
  // and the last write stays.
  TweenGauge(gauge, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  TweenGauge(gauge, -10.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  StepSeconds(0.25);
  // The later one read its start after the earlier one's first step (10 / 60), and wins.
  EXPECT_NEAR(gauge->value, (10.0f / 60 - 10.0f) / 2, 1e-3f);
  StepSeconds(0.25);
  EXPECT_EQ(gauge->value, -10.0f);
  StepSeconds(0.25);  // only the first one still runs, from its own start value
  // The first tween kept its own progress while overruled: three quarters of the way from 0 to 10.
  EXPECT_NEAR(gauge->value, 7.5f, 1e-3f);
  StepSeconds(0.25);
  EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, RelativeAndFrom) {
  gauge->value = 2;
  // The end counts from the start value: 2 + 3 = 5.
  TweenGauge(gauge, 3.0f, 0.5f).SetRelative();
  StepSeconds(0.5);
  EXPECT_EQ(gauge->value, 5.0f);

  // From swaps the roles: the given 0 becomes the start and the gauge's current 5 becomes the end.
  TweenGauge(gauge, 0.0f, 0.5f).SetEase(Ease::Linear).From();
  EXPECT_EQ(gauge->value, 0.0f);  // jumps to the "from" value at once
  StepSeconds(0.25);
  EXPECT_NEAR(gauge->value, 2.5f, 1e-4f);
  StepSeconds(0.25);
  EXPECT_EQ(gauge->value, 5.0f);
}

TEST_F(TweenTest, PauseHoldsAndPlayGoesOn) {
  Tween tween = TweenGauge(gauge, 1.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  // Time spent paused does not count, so half of the tween is still to come after Play.
  StepSeconds(1);
  EXPECT_NEAR(gauge->value, 0.5f, 1e-4f);
  tween.Play();
  StepSeconds(0.5);
  EXPECT_EQ(gauge->value, 1.0f);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensAndAThrowingOneIsLogged) {
  std::vector<int> order;
  Tween second;
  TweenGauge(gauge, 1.0f, 0.1f).OnComplete([&] {
    order.push_back(1);
    // Made inside a callback: waits for the next step.
    second = Tweens::DelayedCall(0, [&] { order.push_back(2); });
    // The delayed call was made before the throw, so it stays in place; the exception ends up in
    // the log and does not stop the step.
    throw std::runtime_error("boom");
  });
  // Declared before it is assigned, because the callback captures the variable by reference and
  // needs the handle at the first update.
  Tween selfKilling;
  selfKilling = TweenGauge(gauge, 5.0f, 1.0f).OnUpdate([&] { selfKilling.Kill(true); }).OnComplete([&] {
    order.push_back(3);
  });
  StepSeconds(0.1);
  // The self-killing tween completes in its first update, on frame 1, ahead of the 0.1 second
  // tween that completes on frame 6. The call made in that completion has not run yet.
  EXPECT_EQ(order, (std::vector<int>{3, 1}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "boom"));
  Step();
  EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

TEST_F(TweenTest, AThrowingSetterDropsOnlyThatTween) {
  // The setter throws the first time a value is written, which ends this tween and leaves the one
  // made after it running on the same gauge.
  auto bad = Tweens::To(
      gauge, [](Gauge& g) { return g.value; }, [](Gauge&, float) { throw std::runtime_error("setter"); }, 1.0f, 1.0f);
  Tween good = TweenGauge(gauge, 1.0f, 0.5f);
  StepSeconds(0.5);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_EQ(gauge->value, 1.0f);
  EXPECT_FALSE(good.IsActive());
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "setter"));
}

TEST_F(TweenTest, FreeValueTweensAndRoutinesWaitingForCompletion) {
  std::vector<float> seen;
  Tween value = Tweens::Value(0.0f, 1.0f, 0.5f, [&](const float& v) { seen.push_back(v); }).SetEase(Ease::Linear);

  struct Waiter : Engine::Component {
    bool done = false;
    // Static, with the component and the handle passed as parameters: a coroutine copies its
    // parameters into its own frame, so they last across the wait.
    static Engine::Routine Wait(Waiter* self, Tween tween) {
      co_await tween.WaitForCompletion();
      self->done = true;
    }
  };
  auto* waiter = Node::Create("waiter")->AddComponent<Waiter>();
  waiter->StartRoutine(Waiter::Wait(waiter, value));
  StepSeconds(0.5);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 1.0f);
  // One call for each of the 30 frames in half a second.
  EXPECT_EQ(seen.size(), 30u);
  Step();  // routines resume at the timer step, before the tweens of that frame
  EXPECT_TRUE(waiter->done);
}

TEST_F(TweenTest, ResetDropsEveryTweenWithoutCallbacks) {
  int callbacks = 0;
  TweenGauge(gauge, 1.0f, 1.0f).OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  // The tween is already running when the reset comes, so neither of its callbacks may fire from
  // here on.
  Step();
  Platform::StaticState::ResetAll();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  // A fresh world still ticks tweens, once per frame.
  Gauge* fresh = Node::Create("fresh")->AddComponent<Gauge>();
  TweenGauge(fresh, 1.0f, 1.0f).SetEase(Ease::Linear);
  StepSeconds(0.5);
  // Exactly half shows a single tick per frame; a second tick left from the old world would have
  // brought it to 1.
  EXPECT_NEAR(fresh->value, 0.5f, 1e-4f);
  EXPECT_EQ(callbacks, 0);
}

}  // namespace
