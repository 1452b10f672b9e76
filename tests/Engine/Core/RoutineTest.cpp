// Routines and tasks: when they run, wait, resume and stop.
#include <stop_token>
#include <vector>

#include "EngineTest.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"

namespace {

using Engine::Node;
using Engine::Routine;

// Routines started on a bare host component, and tasks started by a plain call, are stepped frame
// by frame and checked through values they write into the test's locals. Coroutines keep copies of
// their pointer parameters, so those locals must stay alive for as long as the coroutine may still
// resume. The tests pin down what runs inside the starting call, on which frame each wait ends,
// and what stops a coroutine: its end, an exception, its host, a stop token or a reset.
class Host : public Engine::Component {};

class RoutineTest : public TestSupport::EngineTest {
 protected:
  Host* host = nullptr;
  void SetUp() override {
    EngineTest::SetUp();
    // Each test gets a host of its own, so one that destroys or deactivates it does not affect the
    // next.
    host = Node::Create("host")->AddComponent<Host>();
  }
};

Routine CountSteps(std::vector<int>* steps, double seconds) {
  steps->push_back(1);
  co_await Engine::WaitForSeconds(seconds);
  steps->push_back(2);
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWait) {
  std::vector<int> steps;
  host->StartRoutine(CountSteps(&steps, 1.0));
  // No Step has run, so the 1 was pushed inside StartRoutine.
  EXPECT_EQ(steps, std::vector<int>{1});
}

TEST_F(RoutineTest, GameTimeWaitNeverCompletesInsideTheCallAndStandsStillAtScaleZero) {
  std::vector<int> steps;
  host->StartRoutine(CountSteps(&steps, 0.0));
  EXPECT_EQ(steps.size(), 1u);  // a zero wait still resumes on a later frame
  Step();
  EXPECT_EQ(steps.size(), 2u);

  steps.clear();
  Engine::Time::SetTimeScale(0);
  host->StartRoutine(CountSteps(&steps, 0.5));
  // Five seconds of frames at scale zero add no game time, so the wait still needs its whole 0.5 s
  // afterwards.
  StepSeconds(5);
  EXPECT_EQ(steps.size(), 1u);
  Engine::Time::SetTimeScale(1);
  StepSeconds(0.5);
  EXPECT_EQ(steps.size(), 2u);
}

TEST_F(RoutineTest, WaitForSecondsEndsOnTheFrameThatReachesTheDelay) {
  std::vector<int> steps;
  host->StartRoutine(CountSteps(&steps, 0.5));
  // A frame is about a sixtieth of a second, so 29 frames reach roughly 0.483 s and the 30th
  // reaches 0.5 s.
  StepFrames(29);
  EXPECT_EQ(steps.size(), 1u);
  Step();
  EXPECT_EQ(steps.size(), 2u);
}

Routine Forever(int* ticks) {
  while (true) {
    // Counting before the wait gives one tick inside StartRoutine and one for each frame after it.
    ++*ticks;
    co_await Engine::NextFrame();
  }
}

TEST_F(RoutineTest, DestroyedHostStopsItsRoutines) {
  int ticks = 0;
  auto handle = host->StartRoutine(Forever(&ticks));
  StepFrames(3);
  // One tick from the start and three from the frames.
  EXPECT_EQ(ticks, 4);
  EXPECT_TRUE(handle.IsRunning());
  Engine::Destroy(host->GetNode());
  StepFrames(3);
  // The node lives until the end of the frame after Destroy, so one more tick may or may not
  // happen in it.
  EXPECT_LE(ticks, 5);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, DeactivatingTheNodeAndStopRoutineEndIt) {
  int ticks = 0;
  auto handle = host->StartRoutine(Forever(&ticks));
  host->StopRoutine(handle);
  StepFrames(2);
  // Only the tick from inside StartRoutine; the routine was stopped before its first frame.
  EXPECT_EQ(ticks, 1);
  auto second = host->StartRoutine(Forever(&ticks));
  host->GetNode()->SetActive(false);
  StepFrames(2);
  // The second routine adds its starting tick, 1 + 1 = 2, and then ends: deactivation stops it for
  // good and does not merely suspend it.
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(second.IsRunning());
}

Routine Child(std::vector<int>* steps) {
  steps->push_back(10);
  co_await Engine::NextFrame();
  co_await Engine::NextFrame();
  steps->push_back(11);
}

Routine Parent(Host* host, std::vector<int>* steps) {
  steps->push_back(1);
  auto child = host->StartRoutine(Child(steps));
  // Awaiting the handle suspends this routine until the child ends. The child's 11 and this
  // routine's 2 then appear in the same frame.
  co_await child;
  steps->push_back(2);
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
  std::vector<int> steps;
  host->StartRoutine(Parent(host, &steps));
  EXPECT_EQ(steps, (std::vector<int>{1, 10}));
  Step();
  EXPECT_EQ(steps, (std::vector<int>{1, 10}));
  Step();
  EXPECT_EQ(steps, (std::vector<int>{1, 10, 11, 2}));
}

Routine UntilFlag(bool* flag, int* resumed) {
  // The condition is held in a local of the coroutine, so it lives on in the coroutine's frame
  // while it is suspended.
  auto until = Engine::WaitUntil([flag] { return *flag; });
  co_await until;
  ++*resumed;
}

Routine EndOfFrameProbe(std::vector<std::string>* order) {
  co_await Engine::EndOfFrame();
  order->push_back("end-of-frame");
}

TEST_F(RoutineTest, WaitUntilAndEndOfFrame) {
  bool flag = true;
  int resumed = 0;
  host->StartRoutine(UntilFlag(&flag, &resumed));
  EXPECT_EQ(resumed, 0);  // never inside the call, even when already true
  Step();
  EXPECT_EQ(resumed, 1);

  std::vector<std::string> order;
  // The render hook leaves a mark, which shows that the routine resumes after the Render phase of
  // the same frame.
  World().AddFrameHook(Engine::FramePhase::Render, [&] { order.push_back("render"); });
  host->StartRoutine(EndOfFrameProbe(&order));
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"render", "end-of-frame"}));
}

Routine Throws() {
  // The wait moves the throw out of StartRoutine and into the frame loop, where it must be logged
  // without escaping from Step.
  co_await Engine::NextFrame();
  throw std::runtime_error("routine failed");
}

TEST_F(RoutineTest, ThrowingRoutineIsLoggedAndEnds) {
  auto handle = host->StartRoutine(Throws());
  Step();
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "routine failed"));
}

// The state is 1 while waiting, 2 once the delay has run out and 3 if it was stopped. A default
// token has no stop source, so a delay given one cannot be cancelled through it.
Engine::Task<> DelayTask(int ms, bool ignoreTimeScale, std::stop_token token, int* state) {
  *state = 1;
  bool completed = co_await Engine::Delay(ms, ignoreTimeScale, token);
  *state = completed ? 2 : 3;
}

TEST_F(RoutineTest, DelayAccumulatesFrameTimeFromTheNextFrame) {
  struct Case {
    int ms;
    bool ignoreTimeScale;
    float timeScale;
    int framesUntilDone;  // frames of 10 ms
  };
  // Time counts from the first frame after the call. 25 ms needs 10, 20, 30, so three frames; 20
  // ms at half scale gains 5 ms a frame and needs four, or two when the scale is ignored. A delay
  // of 0 ms still takes one frame.
  const Case cases[] = {{0, false, 1, 1}, {1, false, 1, 1}, {25, false, 1, 3}, {30, false, 1, 3},
                        {20, false, 0.5f, 4}, {20, true, 0.5f, 2}};
  for (const auto& c : cases) {
    // The reset comes before the scale is set, so every case starts from fresh engine state with
    // its own scale.
    Platform::StaticState::ResetAll();
    Engine::Time::SetTimeScale(c.timeScale);
    int state = 0;
    DelayTask(c.ms, c.ignoreTimeScale, {}, &state);
    EXPECT_EQ(state, 1);
    int frames = 0;
    // The limit of 100 frames ends the loop for a delay that never finishes; the checks below then
    // fail instead of the test hanging.
    while (state == 1 && frames < 100) {
      Step(0.010);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilDone) << c.ms << " ms at scale " << c.timeScale;
    EXPECT_EQ(state, 2);
  }
}

TEST_F(RoutineTest, CancelledDelayEndsWithoutCompleting) {
  std::stop_source source;
  int state = 0;
  DelayTask(1000, false, source.get_token(), &state);
  StepSeconds(0.5);
  // Half of the delay has passed, so it is still waiting. The next frame notices the stop and the
  // await gives false.
  source.request_stop();
  Step();
  EXPECT_EQ(state, 3);
}

Engine::Task<int> Answer() {
  co_await Engine::NextFrame();
  co_return 42;
}

// The temporary task lives until the end of the full expression, which covers the whole wait for
// its result.
Engine::Task<> AwaitAnswer(int* out) { *out = co_await Answer(); }

TEST_F(RoutineTest, TaskAwaitsAnotherTasksResult) {
  int out = 0;
  AwaitAnswer(&out);
  EXPECT_EQ(out, 0);
  // One frame is enough for both: the inner task finishes and hands 42 to the outer one within it.
  Step();
  EXPECT_EQ(out, 42);
}

TEST_F(RoutineTest, ResetDestroysSuspendedFrames) {
  int state = 0;
  DelayTask(100000, false, {}, &state);
  int ticks = 0;
  host->StartRoutine(Forever(&ticks));
  Platform::StaticState::ResetAll();  // ASan reports a leak if frames were left behind
  // Still 1, so the reset destroyed the suspended task without resuming it; resuming would have
  // written 2 or 3.
  EXPECT_EQ(state, 1);
}

}  // namespace
