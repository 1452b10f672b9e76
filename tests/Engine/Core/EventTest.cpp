// Event<Args...>: snapshots, disconnection and failure handling.
#include "EngineTest.h"
#include "Engine/Core/Event.h"

namespace {

// Connects small handlers that count or record their calls, fires the event and checks who was
// called and in what order. Handlers are removed by hand, from inside another handler, by a scope
// ending and by the event itself going away. One test sets the two ways of firing side by side
// when a handler throws.
TEST(EventTest, InvokesHandlersInOrderAndDisconnects) {
  Engine::Event<int> event;
  std::vector<int> seen;
  auto first = event.Connect([&](int v) { seen.push_back(v); });
  event += [&](int v) { seen.push_back(v * 10); };
  event.Invoke(2);
  first.Disconnect();
  event.Invoke(3);
  EXPECT_EQ(seen, (std::vector<int>{2, 20, 30}));
  EXPECT_EQ(event.Count(), 1u);
}

TEST(EventTest, HandlerRemovedDuringInvokeIsSkippedAndAddedOneWaits) {
  Engine::Event<> event;
  int laterCalls = 0, addedCalls = 0;
  Engine::Connection later;
  event += [&] {
    later.Disconnect();
    event += [&] { ++addedCalls; };
  };
  later = event.Connect([&] { ++laterCalls; });
  // The first handler disconnects the second before its turn, so it is skipped. The handler added
  // meanwhile waits for the next call.
  event.Invoke();
  EXPECT_EQ(laterCalls, 0);
  EXPECT_EQ(addedCalls, 0);
  event.Invoke();
  // The second call adds yet another handler, but that one waits in turn, so the count is 1 and
  // not 2.
  EXPECT_EQ(addedCalls, 1);
}

TEST(EventTest, InvokeSafeLogsAndContinues) {
  Platform::CaptureSink log;
  Engine::Event<> event;
  int after = 0;
  event += [] { throw std::runtime_error("handler failed"); };
  event += [&] { ++after; };
  event.InvokeSafe();
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "handler failed"));
  // The plain call lets the exception through to the caller.
  EXPECT_THROW(event.Invoke(), std::runtime_error);
}

TEST(EventTest, ConnectionOutlivingTheEventIsHarmless) {
  Engine::Connection connection;
  {
    Engine::Event<> event;
    connection = event.Connect([] {});
  }
  // The event is gone by now, and the connection can tell; disconnecting it then does nothing.
  EXPECT_FALSE(connection.Connected());
  connection.Disconnect();
  Engine::ScopedConnection scoped;
  Engine::Event<> event;
  int calls = 0;
  {
    Engine::ScopedConnection inner(event.Connect([&] { ++calls; }));
    event.Invoke();
  }
  // The inner scope's end has already removed the handler, so this call reaches nobody.
  event.Invoke();
  EXPECT_EQ(calls, 1);
}

}  // namespace
