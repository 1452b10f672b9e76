// The SDK host: creation, delayed calls in game time, routines, and the cross-thread main-thread queue.
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Quarn/InitComponent.h"
#include "Quarn/KeepAcrossScenes.h"
#include "Quarn/QuarnGo.h"
#include "QuarnTest.h"

namespace {

using Platform::LogKind;
using Quarn::QuarnGo;

class QuarnGoTest : public QuarnTests::QuarnTest {};

TEST_F(QuarnGoTest, TheHostIsCreatedOnceAndKeptAcrossScenes) {
  // Scene 1 has to be known before LoadScene(1) can refer to it.
  World().RegisterScene(1, {"Next", {}, {}});
  QuarnGo* host = QuarnGo::Instance();
  EXPECT_EQ(host->GetNode()->Name(), "QuarnGo");
  World().LoadScene(1);
  Step();
  EXPECT_EQ(QuarnGo::Instance(), host);
  EXPECT_TRUE(host->GetNode()->GetScene()->IsPersistent());
}

TEST_F(QuarnGoTest, TheLastHostCreatedTakesTheSlot) {
  QuarnGo* first = QuarnGo::Instance();
  // Added directly, without going through Instance(), so a second host really comes into being and
  // takes over the slot.
  auto* second = Engine::Node::Create("Another host")->AddComponent<QuarnGo>();
  EXPECT_EQ(QuarnGo::Instance(), second);
  Step();
  // The earlier host is displaced but not destroyed, so a pointer to it stays usable after the
  // next frame.
  EXPECT_TRUE(first->IsAlive());
}

TEST_F(QuarnGoTest, AZeroDelayRunsOnALaterFrame) {
  int calls = 0;
  // Zero does not mean a direct call: the caller's own code finishes before the callback runs.
  QuarnGo::Instance()->InvokeDelay([&] { ++calls; }, 0);
  EXPECT_EQ(calls, 0);
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(QuarnGoTest, DelaysRunInGameTimeAndStandStillAtTimeScaleZero) {
  int calls = 0;
  Engine::Time::SetTimeScale(0);
  QuarnGo::Instance()->InvokeDelay([&] { ++calls; }, 0.5f);
  // Five seconds at scale zero add nothing to the delay. After that 0.45 is still short of 0.5,
  // and 0.45 + 0.1 = 0.55 is past it; the margin of 0.05 on either side allows for frame rounding.
  StepSeconds(5);
  EXPECT_EQ(calls, 0);
  Engine::Time::SetTimeScale(1);
  StepSeconds(0.45);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1);
  EXPECT_EQ(calls, 1);
}

TEST_F(QuarnGoTest, AFailingDelayedCallIsLoggedAndTheHostGoesOn) {
  int calls = 0;
  QuarnGo* host = QuarnGo::Instance();
  // All three calls fall due in the same frame, with the throwing and the empty one ahead of the
  // counting one, so the count shows that neither stops the rest.
  host->InvokeDelay([] { throw std::runtime_error("late failure"); }, 0);
  host->InvokeDelay(nullptr, 0);
  host->InvokeDelay([&] { ++calls; }, 0);
  Step();
  EXPECT_TRUE(log.Has(LogKind::Exception, "late failure"));
  EXPECT_EQ(calls, 1);
}

TEST_F(QuarnGoTest, QueuedActionsRunOnTheFrameThreadAndAFailureDoesNotStopTheDrain) {
  QuarnGo* host = QuarnGo::Instance();
  std::vector<std::thread::id> ranOn;
  std::thread producer([&] {
    host->InvokeOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    host->InvokeOnMainThread([] { throw std::runtime_error("queued failure"); });
    host->InvokeOnMainThread(nullptr);  // ignored
    host->InvokeOnMainThread([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // Joined before the step so that all four calls have been made by the time the queue is drained.
  // The vector needs no lock, as the actions touch it on the frame thread.
  producer.join();
  EXPECT_TRUE(ranOn.empty());
  Step();
  // The parentheses pick the constructor taking a count and a value: two entries, both this
  // thread's id, from the first and the last action.
  EXPECT_EQ(ranOn, (std::vector<std::thread::id>(2, std::this_thread::get_id())));
  EXPECT_EQ(log.Count(LogKind::Exception, "queued failure"), 1);
}

TEST_F(QuarnGoTest, AnActionQueuedByAQueuedActionRunsInTheSameDrain) {
  QuarnGo* host = QuarnGo::Instance();
  std::vector<int> order;
  // The queue starts as [first, second]. The first action notes 1 and appends a third, the second
  // notes 2, then the third notes 3. The drain goes on until the queue is empty, so an action that
  // kept queueing itself would keep the frame from ending. Queueing from inside an action must
  // also not block on the drain's own lock.
  host->InvokeOnMainThread([&] {
    order.push_back(1);
    host->InvokeOnMainThread([&] { order.push_back(3); });
  });
  host->InvokeOnMainThread([&] { order.push_back(2); });
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(QuarnGoTest, AnotherThreadQueueingDuringADrainWaitsForItsEnd) {
  QuarnGo* host = QuarnGo::Instance();
  // Atomic because the producer writes it while the frame thread reads it. late needs no such
  // care: the producer just queues the lambda, and the frame thread runs it.
  std::atomic<bool> queued = false;
  // Starts as true so that the test fails if the queued action never runs.
  bool queuedDuringDrain = true;
  int late = 0;
  std::thread producer;
  host->InvokeOnMainThread([&] {
    producer = std::thread([&] {
      host->InvokeOnMainThread([&] { ++late; });
      queued = true;
    });
    // The drain holds the queue's lock, so the producer cannot have queued yet, however long it is given.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    queuedDuringDrain = queued.load();
  });
  Step();
  // Joining inside the action would deadlock, since the producer waits for the lock that the drain
  // holds. After the join its action is surely queued, yet it has to wait for the next frame's
  // drain.
  producer.join();
  EXPECT_FALSE(queuedDuringDrain);
  EXPECT_EQ(late, 0);
  Step();
  EXPECT_EQ(late, 1);
}

// Counts once when started and once for each frame after that. It has no end of its own, so it
// must be stopped, and the counter must outlive it.
Engine::Routine CountFrames(int* frames) {
  while (true) {
    ++*frames;
    co_await Engine::NextFrame();
  }
}

TEST_F(QuarnGoTest, RoutinesStartOnTheHostAndCanBeStoppedByTheirHandle) {
  int frames = 0;
  // The routine runs up to its first co_await inside this call, which makes 1. Two frames bring it
  // to 3, and the two after the stop add nothing.
  Engine::RoutineHandle handle = QuarnGo::SStartRoutine(CountFrames(&frames));
  EXPECT_EQ(frames, 1);
  EXPECT_TRUE(handle.IsRunning());
  StepFrames(2);
  QuarnGo::Instance()->StopRoutine(handle);
  StepFrames(2);
  EXPECT_EQ(frames, 3);
  EXPECT_FALSE(handle.IsRunning());
}

TEST_F(QuarnGoTest, KeepAcrossScenesDetachesItsObjectFirst) {
  World().RegisterScene(1, {"Next", {}, {}});
  auto* parent = Engine::Node::Create("Parent");
  auto* child = Engine::Node::Create("Kept", parent);
  // Adding the component is enough: the parent is already gone before a frame has run.
  child->AddComponent<Quarn::KeepAcrossScenes>();
  EXPECT_EQ(child->Parent(), nullptr);
  World().LoadScene(1);
  Step();
  EXPECT_TRUE(child->IsAlive());
  EXPECT_TRUE(child->GetScene()->IsPersistent());
}

class Greeter : public Quarn::InitComponent<std::string> {
 public:
  void Init(std::string name) override { greeting = "hello " + name; }
  std::string greeting;
};

TEST_F(QuarnGoTest, InitComponentsAreSetUpByOneCall) {
  auto* greeter = Engine::Node::Create("Greeter")->AddComponent<Greeter>();
  // Called through the base to show that Init reaches the override by virtual dispatch; greeting
  // stays empty until then.
  Quarn::InitComponent<std::string>& base = *greeter;
  base.Init("board");
  EXPECT_EQ(greeter->greeting, "hello board");
}

}  // namespace
