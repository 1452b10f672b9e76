// The event bus: raise over a snapshot, bindings removed or added during a raise, failing handlers,
// and the start-up discovery of event types.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/EventBusUtil.h"
#include "Quarn/EventBus/Events.h"
#include "Quarn/EventBus/IEventExtension.h"
#include "Quarn/EventBus/PredefinedAssemblyUtil.h"
#include "Quarn/QuarnModule.h"
#include "QuarnTest.h"

namespace EventTests {
// An event record of the game module, as the game would declare one.
struct LevelWonEvent : Quarn::IEvent {
  int level = 0;
};
}  // namespace EventTests
// The namespace given here places the record in the game module, which is what lets discovery find
// it, and the short name is the one the bus log lines show.
TOLPA_TYPE_NAME(EventTests::LevelWonEvent, "TolpaArrow.Runtime", "LevelWonEvent");

namespace {

using Platform::LogKind;
using Quarn::AdClickEvent;
using Quarn::EAdFormat;
using Quarn::EventBinding;
using Quarn::EventBus;
using Binding = std::shared_ptr<EventBinding<AdClickEvent>>;

// The helpers wrap plain lambdas as bindings for AdClickEvent, whose bus is reached through static
// calls. They do not register anything: a test does that itself, because the order of registration
// often matters.
class EventBusTest : public QuarnTests::QuarnTest {
 protected:
  // Returns a shared pointer because the bus knows a binding by its object: the one passed to
  // Deregister() must be the one that was registered.
  static Binding Bind(std::function<void(AdClickEvent)> handler) {
    return std::make_shared<EventBinding<AdClickEvent>>(Quarn::Action<AdClickEvent>(std::move(handler)));
  }
  static Binding BindNoArgs(std::function<void()> handler) {
    return std::make_shared<EventBinding<AdClickEvent>>(Quarn::Action<>(std::move(handler)));
  }
  static void Raise(EAdFormat format = EAdFormat::Banner) {
    AdClickEvent event;
    event.Format = format;
    EventBus<AdClickEvent>::Raise(event);
  }
};

TEST_F(EventBusTest, RaisingWithoutBindingsDoesNothing) {
  Raise();
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(EventBusTest, HandlersGetACopyOfTheRecord) {
  std::vector<EAdFormat> seen;
  auto binding = Bind([&](AdClickEvent event) {
    seen.push_back(event.Format);
    event.Format = EAdFormat::None;  // a copy: the next handler sees the original
  });
  auto second = Bind([&](AdClickEvent event) { seen.push_back(event.Format); });
  // The handler that changes its record must run first; otherwise the second one would prove
  // nothing.
  EventBus<AdClickEvent>::Register(binding);
  EventBus<AdClickEvent>::Register(second);
  Raise(EAdFormat::RewardedVideo);
  EXPECT_EQ(seen, (std::vector<EAdFormat>{EAdFormat::RewardedVideo, EAdFormat::RewardedVideo}));
}

TEST_F(EventBusTest, ANoArgumentBindingRunsOncePerRaise) {
  int calls = 0;
  auto binding = BindNoArgs([&] { ++calls; });
  EXPECT_EQ(binding->OnEvent().Count(), 1u);  // the shared do-nothing handler
  EventBus<AdClickEvent>::Register(binding);
  // Two raises of a single registration give 2 calls; a second registration would have given 4.
  EventBus<AdClickEvent>::Register(binding);  // a set: still one registration
  Raise();
  Raise();
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(log.Total(), 0);
}

// Both bindings are in the snapshot when the raise begins. The first removes the other and itself:
// the other is skipped because it has not run yet, while the no-argument handler of the first
// still runs, since that binding is already being served.
TEST_F(EventBusTest, BindingsDeregisteredDuringARaiseAreSkipped) {
  std::vector<std::string> calls;
  Binding later = Bind([&](AdClickEvent) { calls.push_back("later"); });
  // Declared before it is assigned because its own handler refers to it. The capture by reference
  // is read only during a raise, when the pointer is set.
  Binding self;
  self = Bind([&](AdClickEvent) {
    calls.push_back("self");
    EventBus<AdClickEvent>::Deregister(later);
    EventBus<AdClickEvent>::Deregister(self);
  });
  self->Add(Quarn::Action<>([&] { calls.push_back("self, no args"); }));
  // This bus walks its bindings in registration order (an order the bus does not promise).
  EventBus<AdClickEvent>::Register(self);
  EventBus<AdClickEvent>::Register(later);
  Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "self, no args"}));
  calls.clear();
  Raise();
  EXPECT_TRUE(calls.empty());
}

// The first raise works on a snapshot taken before the late binding was added, so the count stays
// 0. During the second raise the handler registers it again, which a set ignores, and it runs
// once.
TEST_F(EventBusTest, BindingsRegisteredDuringARaiseRunFromTheNextOne) {
  int added = 0;
  Binding late = Bind([&](AdClickEvent) { ++added; });
  auto first = Bind([&](AdClickEvent) { EventBus<AdClickEvent>::Register(late); });
  EventBus<AdClickEvent>::Register(first);
  Raise();
  EXPECT_EQ(added, 0);
  Raise();
  EXPECT_EQ(added, 1);
}

// Each handler is guarded on its own: when the record handler of a binding throws, the no-argument
// handler of that binding and the later bindings still run.
TEST_F(EventBusTest, AFailingHandlerIsLoggedAndTheRestRun) {
  std::vector<std::string> calls;
  auto failing = Bind([](AdClickEvent) { throw std::runtime_error("boom"); });
  failing->Add(Quarn::Action<>([&] { calls.push_back("failing, no args"); }));
  auto failingNoArgs = BindNoArgs([] { throw std::runtime_error("bang"); });
  auto healthy = Bind([&](AdClickEvent) { calls.push_back("healthy"); });
  EventBus<AdClickEvent>::Register(failing);
  EventBus<AdClickEvent>::Register(failingNoArgs);
  EventBus<AdClickEvent>::Register(healthy);
  Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"failing, no args", "healthy"}));
  const auto errors = log.Messages(LogKind::Error);
  ASSERT_EQ(errors.size(), 2u);
  // The two messages differ in "no-args", which tells which kind of handler failed. The second
  // line names the type of the exception.
  EXPECT_EQ(errors[0], "Error in event handler for AdClickEvent: boom\n(thrown std::runtime_error)");
  EXPECT_EQ(errors[1], "Error in no-args event handler for AdClickEvent: bang\n(thrown std::runtime_error)");
}

// A binding made without a record handler gets the shared do-nothing one, but a binding whose only
// record handler is removed is left with none. That is logged as an error at each raise, here
// twice, and the no-argument handler still runs both times.
TEST_F(EventBusTest, AnEmptiedHandlerFailsAtEveryRaiseWhileTheOtherKindRuns) {
  int noArgs = 0;
  Quarn::Action<AdClickEvent> handler([](AdClickEvent) {});
  auto binding = std::make_shared<EventBinding<AdClickEvent>>(handler);
  binding->Add(Quarn::Action<>([&] { ++noArgs; }));
  binding->Remove(handler);
  EventBus<AdClickEvent>::Register(binding);
  Raise();
  Raise();
  EXPECT_EQ(log.Count(LogKind::Error, "Error in event handler for AdClickEvent: no handler is set"), 2);
  EXPECT_EQ(noArgs, 2);
}

TEST_F(EventBusTest, RemoveTakesTheMostRecentRegistrationOfAHandler) {
  int calls = 0;
  Quarn::Action<AdClickEvent> count([&](AdClickEvent) { ++calls; });
  auto binding = std::make_shared<EventBinding<AdClickEvent>>(count);
  binding->Add(count);
  binding->Remove(count);
  // A handler is matched by identity and not by what it does. Of the two registrations of count
  // one has been removed, so one call remains.
  binding->Remove(Quarn::Action<AdClickEvent>([](AdClickEvent) {}));  // never added: nothing
  EventBus<AdClickEvent>::Register(binding);
  Raise();
  EXPECT_EQ(calls, 1);
}

TEST_F(EventBusTest, AHandlerMayRaiseAgainOnItsOwnSnapshot) {
  int depth = 0;
  int calls = 0;
  auto binding = Bind([&](AdClickEvent) {
    ++calls;
    // The depth is never lowered, so the nesting ends: the calls see 0, 1 and 2, the first two
    // raise again and the third does not, which makes 3 calls.
    if (depth++ < 2) Raise();
  });
  EventBus<AdClickEvent>::Register(binding);
  Raise();
  EXPECT_EQ(calls, 3);
}

TEST_F(EventBusTest, TheExtensionShorthandsUseTheBusOfTheRecordType) {
  int calls = 0;
  auto binding = std::make_shared<EventBinding<Quarn::PlayerEvent>>(Quarn::Action<Quarn::PlayerEvent>(
      [&](Quarn::PlayerEvent event) { calls += event.health; }));
  Quarn::IEventExtension::Listen(binding);
  Quarn::PlayerEvent event;
  event.health = 5;
  Quarn::IEventExtension::Raise(event);
  Quarn::IEventExtension::UnListen(binding);
  // The binding is no longer listening; if it were, the sum would be 10.
  Quarn::IEventExtension::Raise(event);
  EXPECT_EQ(calls, 5);
}

// Quarn's own types are registered before the scan, yet both lists stay empty, because only types
// in the game's modules count and the namespace Quarn belongs to none of them.
TEST_F(EventBusTest, DiscoveryFindsNoEventTypesOfTheGameInThisProgram) {
  Quarn::RegisterQuarnTypes();
  Quarn::EventBusUtil::Initialize();
  EXPECT_TRUE(Quarn::EventBusUtil::EventTypes().empty());
  EXPECT_TRUE(Quarn::EventBusUtil::EventBusTypes().empty());
  EXPECT_EQ(log.Total(), 0);
  Quarn::EventBusUtil::ClearAllBuses();
  EXPECT_EQ(log.Messages(LogKind::Info), std::vector<std::string>{"Clearing all buses..."});
}

TEST_F(EventBusTest, DiscoveredBusesAreNamedAndCleared) {
  Quarn::RegisterQuarnTypes();
  // The record must be registered before Initialize(), which looks through the types known at that
  // moment.
  Platform::Reflection::Reflect<EventTests::LevelWonEvent>().Interface<Quarn::IEvent>().Creatable().Register();
  int calls = 0;
  auto binding = std::make_shared<EventBinding<EventTests::LevelWonEvent>>(Quarn::Action<>([&] { ++calls; }));
  // Registered before discovery, so the clearing below has a binding to remove.
  EventBus<EventTests::LevelWonEvent>::Register(binding);

  Quarn::EventBusUtil::Initialize();
  EXPECT_EQ(Quarn::EventBusUtil::EventTypes(), std::vector<std::type_index>{typeid(EventTests::LevelWonEvent)});
  EXPECT_EQ(log.Messages(LogKind::Info), std::vector<std::string>{"Initialized EventBus<LevelWonEvent>"});
  log.Clear();
  Quarn::EventBusUtil::ClearAllBuses();
  EXPECT_EQ(log.Messages(LogKind::Info),
            (std::vector<std::string>{"Clearing all buses...", "Clearing LevelWonEvent bindings"}));
  // The binding object is still alive here, so zero calls show that clearing dropped its
  // registration.
  EventBus<EventTests::LevelWonEvent>::Raise({});
  EXPECT_EQ(calls, 0);
}

TEST_F(EventBusTest, ModulesAreKnownByNameAndByNamespace) {
  using Quarn::PredefinedAssemblyUtil;
  using Type = PredefinedAssemblyUtil::AssemblyType;
  EXPECT_EQ(PredefinedAssemblyUtil::GetAssemblyType("TolpaArrow"), Type::GameModule);
  EXPECT_EQ(PredefinedAssemblyUtil::GetAssemblyType("TolpaArrow.Editor.FirstPass"), Type::GameEditorFirstPassModule);
  EXPECT_EQ(PredefinedAssemblyUtil::GetAssemblyType("Quarn"), std::nullopt);
  // A namespace is matched by its leading parts, and the more specific module wins:
  // "TolpaArrow.Editor.Tools" goes to the editor module although it also begins with "TolpaArrow".
  EXPECT_EQ(PredefinedAssemblyUtil::ModuleOfNamespace("TolpaArrow.Runtime.UISystem"), Type::GameModule);
  EXPECT_EQ(PredefinedAssemblyUtil::ModuleOfNamespace("TolpaArrow.Editor.Tools"), Type::GameEditorModule);
  // A match must end at a dot or at the end of the name, so sharing the first letters is not
  // enough.
  EXPECT_EQ(PredefinedAssemblyUtil::ModuleOfNamespace("TolpaArrowish"), std::nullopt);
  EXPECT_EQ(PredefinedAssemblyUtil::ModuleOfNamespace("Quarn"), std::nullopt);
}

}  // namespace
