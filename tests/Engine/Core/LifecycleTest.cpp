// Component hooks, activation, destruction and lookups on the frame loop.
#include <string>
#include <vector>

#include "EngineTest.h"
#include "Engine/Core/Runtime.h"

namespace {

using Engine::Node;

// Recorder components append a tagged line for each engine hook to one shared list, and the tests
// compare that list, per-object update counts or Refs after stepping the frame loop. The list is a
// function-local static, so it outlives a single test and the fixture empties it in SetUp. Nodes
// come from Node::Create, hooks run inside AddComponent, SetActive and the destroy calls, and Step
// or StepFrames drives the rest. The last three tests use no components: they check game time and
// the order in which frame hooks run.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class Recorder : public Engine::Component {
 public:
  // The tag tells several recorders apart in the shared list, as in "p.OnDisable" against
  // "c.OnDisable".
  explicit Recorder(std::string tag = "r") : _tag(std::move(tag)) {}
  // Kept on the instance, so a test can count one object's frames without searching the shared
  // list.
  int updates = 0;

 protected:
  void Awake() override { Calls().push_back(_tag + ".Awake"); }
  void OnEnable() override { Calls().push_back(_tag + ".OnEnable"); }
  void Start() override { Calls().push_back(_tag + ".Start"); }
  void Update() override {
    ++updates;
    Calls().push_back(_tag + ".Update");
  }
  void OnDisable() override { Calls().push_back(_tag + ".OnDisable"); }
  void OnDestroy() override { Calls().push_back(_tag + ".OnDestroy"); }
  // One hook serves both directions: true is recorded as Pause and false as Resume.
  void OnApplicationPause(bool paused) override { Calls().push_back(_tag + (paused ? ".Pause" : ".Resume")); }
  void OnApplicationQuit() override { Calls().push_back(_tag + ".Quit"); }

 private:
  std::string _tag;
};

class Thrower : public Engine::Component {
 protected:
  // It throws on every update, so two frames must leave two exception lines in the log.
  void Update() override { throw std::runtime_error("boom"); }
};

class LifecycleTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Clearing after the base setup drops whatever was recorded up to then, so exact comparisons
    // start from an empty list.
    Calls().clear();
  }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentAndStartBeforeFirstUpdate) {
  Node* node = Node::Create("n");
  node->AddComponent<Recorder>();
  // No frame has run yet, so both entries can only come from inside AddComponent.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

TEST_F(LifecycleTest, InactiveNodeDefersAwakeToFirstActivation) {
  Node* parent = Node::Create("parent");
  parent->SetActive(false);
  // The child itself is never switched off; an inactive parent is enough to hold its hooks back.
  Node* child = Node::Create("child", parent);
  auto* recorder = child->AddComponent<Recorder>();
  Step();
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(recorder->updates, 0);
  parent->SetActive(true);
  // The hooks run inside SetActive on the parent, with no Step in between.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(Calls().back(), "r.OnDisable");
  // The component was enabled and disabled between two frames, so this frame must not update it.
  Step();
  EXPECT_EQ(recorder->updates, 0);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefReadsEmpty) {
  Node* node = Node::Create("n");
  auto* recorder = node->AddComponent<Recorder>();
  Engine::Ref<Node> nodeRef(node);
  Engine::Ref<Recorder> recorderRef(recorder);
  Step();
  // Destroy only requests the removal, and the next Step carries it out at its end.
  Engine::Destroy(node);
  EXPECT_TRUE(nodeRef);  // alive until the end of the frame
  Step();
  EXPECT_FALSE(nodeRef);
  // Destroying the node takes its components with it, so their Refs read empty too.
  EXPECT_FALSE(recorderRef);
  EXPECT_EQ(Calls().back(), "r.OnDestroy");
  EXPECT_EQ(recorder == nullptr, false);  // the raw pointer is stale; only the Ref tells
}

// It lives outside the component because the component is gone when the test reads it. It starts
// false, so an Update that never ran fails the test.
bool g_aliveAfterDestroy = false;

class SelfDestroyer : public Engine::Component {
 protected:
  void Update() override {
    Engine::Destroy(GetNode());
    // Read after Destroy in the same call, so it is true only if both the component and its node
    // outlive the request.
    g_aliveAfterDestroy = IsAlive() && GetNode()->IsAlive();
  }
};

TEST_F(LifecycleTest, DestroyDuringUpdateKeepsObjectUntilEndOfThatFrame) {
  // The component goes straight into a Ref, since a raw pointer could not be asked about it after
  // the Step.
  Engine::Ref<SelfDestroyer> ref(Node::Create("n")->AddComponent<SelfDestroyer>());
  Step();
  EXPECT_TRUE(g_aliveAfterDestroy);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnce) {
  Node* parent = Node::Create("parent");
  Node* child = Node::Create("child", parent);
  child->AddComponent<Recorder>("c");
  // The parent's component is added after the child's, so the parent-first order expected below
  // cannot come from the order of adding.
  parent->AddComponent<Recorder>("p");
  // Drops the Awake and OnEnable lines, leaving only those of the destruction.
  Calls().clear();
  Engine::DestroyImmediate(parent);
  // The tree is walked twice: every OnDisable comes before the first OnDestroy, and the parent
  // precedes its child in both walks.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(Engine::SceneManager::ActiveScene().RootCount(), 0u);
}

TEST_F(LifecycleTest, ThrowingUpdateIsLoggedAndOthersStillRun) {
  // The thrower is created before the recorder, so an exception that ended the whole update pass
  // would show as updates lost on the recorder.
  Node::Create("a")->AddComponent<Thrower>();
  auto* recorder = Node::Create("b")->AddComponent<Recorder>();
  StepFrames(2);
  EXPECT_EQ(recorder->updates, 2);
  // One line per frame: a component that has thrown is still updated on the next frame.
  EXPECT_EQ(log.Count(Platform::LogKind::Exception, "boom"), 2);
}

TEST_F(LifecycleTest, FindFirstObjectOfTypeSearchesActiveNodesInSceneOrder) {
  Node* first = Node::Create("first");
  first->SetActive(false);
  first->AddComponent<Recorder>("1");
  Node* second = Node::Create("second");
  Node* nested = Node::Create("nested", second);
  auto* wanted = nested->AddComponent<Recorder>("2");
  // The default search passes over the inactive "first" and goes down into the children of
  // "second".
  EXPECT_EQ(Engine::FindFirstObjectOfType<Recorder>(), wanted);
  // With true, inactive nodes count as well, and "first" comes earlier in the scene, so its
  // recorder is found instead.
  EXPECT_NE(Engine::FindFirstObjectOfType<Recorder>(true), wanted);
  EXPECT_EQ(Engine::FindObjectsOfType<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, PauseStopsTheLoopAndNotifiesComponents) {
  auto* recorder = Node::Create("n")->AddComponent<Recorder>();
  Step();
  World().SetPaused(true);
  StepFrames(3);
  // The single update is from the frame before the pause; the three paused steps add neither
  // updates nor frames.
  EXPECT_EQ(recorder->updates, 1);
  EXPECT_EQ(Engine::Time::FrameCount(), 1);
  World().SetPaused(false);
  Step();
  EXPECT_EQ(recorder->updates, 2);
  World().Quit();
  // A second Quit must not notify again, which the count of one "r.Quit" below checks.
  World().Quit();
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Pause"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Resume"), 1);
  EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "r.Quit"), 1);
}

TEST_F(LifecycleTest, GameTimeIsClampedAndScaled) {
  Step(1.0);  // a long stall counts as a third of a second of game time
  EXPECT_NEAR(Engine::Time::DeltaTime(), 1.0 / 3.0, 1e-6);
  // The limit applies to game time only; the real clock moves on by the full second.
  EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 1.0, 1e-9);
  Engine::Time::SetTimeScale(0.5f);
  Step(0.1);
  // Half of 0.1 s is 0.05 s. The step is under the limit of a third of a second, so the unscaled
  // time stays 0.1 s.
  EXPECT_NEAR(Engine::Time::DeltaTime(), 0.05, 1e-6);
  EXPECT_NEAR(Engine::Time::UnscaledDeltaTime(), 0.1, 1e-6);
}

TEST_F(LifecycleTest, FramePhasesRunInTheirFixedOrder) {
  std::vector<std::string> order;
  using Engine::FramePhase;
  // Listed in exactly the reverse of the expected order, so running hooks in the order they were
  // added would fail.
  const std::pair<FramePhase, const char*> phases[] = {
      {FramePhase::EndOfFrame, "end"}, {FramePhase::Render, "render"}, {FramePhase::Layout, "layout"},
      {FramePhase::LateUpdate, "late"}, {FramePhase::Tweens, "tweens"}, {FramePhase::Timers, "timers"},
      {FramePhase::Update, "update"}, {FramePhase::Start, "start"}, {FramePhase::Clock, "clock"},
      {FramePhase::HostQueue, "host"}, {FramePhase::Input, "input"}};
  for (auto& [phase, name] : phases) {
    // Each hook owns a copy of its name but refers to the list, so the list must outlive the Step
    // that runs them.
    World().AddFrameHook(phase, [&order, name = std::string(name)] { order.push_back(name); });
  }
  Step();
  EXPECT_EQ(order, (std::vector<std::string>{"input", "host", "clock", "start", "update", "timers", "tweens",
                                             "late", "layout", "render", "end"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, FrameHooksRunByOrderThenByAddition) {
  std::vector<int> order;
  // Each number is the place its hook should take: the two at -10 run first as 1 and 2, then the
  // two without an order value as 3 and 4, each pair as added.
  World().AddFrameHook(Engine::FramePhase::Input, [&] { order.push_back(3); });
  World().AddFrameHook(Engine::FramePhase::Input, [&] { order.push_back(1); }, -10);
  World().AddFrameHook(Engine::FramePhase::Input, [&] { order.push_back(4); });
  World().AddFrameHook(Engine::FramePhase::Input, [&] { order.push_back(2); }, -10);
  Step();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
