// The hand-over queue: nothing runs inside the post, everything runs in Pump once its latency has passed.
#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Sdk/CompletionQueue.h"
#include "Support/EngineTest.h"

namespace {

using Platform::LogKind;
using Platform::Sdk::CompletionQueue;

// Posts actions with a latency and pumps the queue by hand, so time is just the sum of the `dt`
// values and no test sleeps. Posting may happen on any thread, while the actions run on the thread
// that calls `Pump`. `Pump` returns how many it ran, and the tests fix the order, the treatment of
// nested posts and pumps, and what a throwing action does to the rest.
class SdkCompletionQueue : public TestSupport::EngineTest {};

TEST_F(SdkCompletionQueue, AnActionRunsAtThePumpThatReachesItsLatency) {
  // `pumps` is the pump at which the action must run, and -1 means not within 100 pumps, as when
  // `dt` is 0. A negative latency counts as due at once. Sixty steps of 1/60 must reach 1.0
  // despite binary rounding.
  const struct {
    double latency;
    double dt;
    int pumps;
  } cases[] = {
      {0.0, 0.1, 1}, {-1.0, 0.1, 1}, {0.1, 0.1, 1}, {0.3, 0.1, 3}, {0.5, 0.25, 2}, {1.0, 1.0 / 60.0, 60}, {0.2, 0.0, -1},
  };
  for (const auto& c : cases) {
    CompletionQueue queue;
    int runs = 0;
    queue.Post(c.latency, [&] { ++runs; });
    EXPECT_EQ(runs, 0) << "ran inside the post, latency " << c.latency;
    int pumps = 0;
    while (runs == 0 && pumps < 100) {
      queue.Pump(c.dt);
      ++pumps;
    }
    EXPECT_EQ(c.pumps < 0 ? 0 : 1, runs) << "latency " << c.latency << " dt " << c.dt;
    if (c.pumps > 0) {
      EXPECT_EQ(pumps, c.pumps) << "latency " << c.latency << " dt " << c.dt;
    }
  }
}

TEST_F(SdkCompletionQueue, DueActionsRunByDueTimeThenInPostingOrder) {
  CompletionQueue queue;
  std::vector<std::string> order;
  queue.Post(0.2, [&] { order.push_back("late"); });
  queue.Post(0.1, [&] { order.push_back("early-1"); });
  queue.Post(0.1, [&] { order.push_back("early-2"); });
  queue.Post(0.5, [&] { order.push_back("later pump"); });
  // Due time comes before posting order: "late" was posted first but is due at 0.2, after both
  // actions due at 0.1.
  EXPECT_EQ(queue.Pump(0.3), 3);
  EXPECT_EQ(order, (std::vector<std::string>{"early-1", "early-2", "late"}));
  EXPECT_EQ(queue.PendingCount(), 1u);
}

TEST_F(SdkCompletionQueue, AnActionPostedByAnActionWaitsForTheNextPump) {
  CompletionQueue queue;
  int second = 0;
  // The inner action is due at once yet must wait, otherwise an action that posts itself again
  // could keep one pump running for ever.
  queue.Post(0, [&] { queue.Post(0, [&] { ++second; }); });
  queue.Pump(0.1);
  EXPECT_EQ(second, 0);
  queue.Pump(0.1);
  EXPECT_EQ(second, 1);
}

TEST_F(SdkCompletionQueue, AThrowingActionIsLoggedAndTheRestStillRun) {
  CompletionQueue queue;
  int after = 0;
  queue.Post(0, [] { throw std::runtime_error("boom"); });
  queue.Post(0, [&] { ++after; });
  queue.Pump(0);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(log.Count(LogKind::Exception, "boom"), 1);
}

TEST_F(SdkCompletionQueue, APumpFromInsideAnActionDoesNothing) {
  CompletionQueue queue;
  int inner = 0;
  // The inner call returns 0 and does not move the clock, so its 10 s are not added and `Now`
  // stays at 0. The second action is left to the outer pump.
  queue.Post(0, [&] { EXPECT_EQ(queue.Pump(10), 0); });
  queue.Post(0, [&] { ++inner; });
  queue.Pump(0);
  EXPECT_EQ(inner, 1);
  EXPECT_DOUBLE_EQ(queue.Now(), 0.0);
}

TEST_F(SdkCompletionQueue, PostsFromOtherThreadsEachRunOnceOnThePumpingThread) {
  CompletionQueue queue;
  std::atomic<int> runs{0};
  std::atomic<bool> offThread{false};
  const auto frameThread = std::this_thread::get_id();
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t) {
    posters.emplace_back([&] {
      for (int i = 0; i < 50; ++i) {
        queue.Post(0, [&] {
          ++runs;
          if (std::this_thread::get_id() != frameThread) offThread = true;
        });
      }
    });
  }
  // Pumps while the four threads are still posting, so posts and pumps overlap; the loop ends
  // after 4 x 50 = 200 runs.
  while (runs < 200) {
    queue.Pump(0.01);
    std::this_thread::yield();
  }
  for (auto& poster : posters) poster.join();
  // One more pump after the threads have ended would bring out an action that is run twice.
  queue.Pump(0.01);
  EXPECT_EQ(runs, 200);
  EXPECT_FALSE(offThread);
}

}  // namespace
