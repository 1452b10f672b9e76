// Scenes: loading replaces non-persistent nodes; background loads report progress and hold activation.
#include "EngineTest.h"
#include "Engine/Core/Runtime.h"

namespace {

using Engine::Node;
using Engine::SceneManager;

// Two scenes are registered before each test: index 0, "Loading", has no load steps, and index 1,
// "Main", has three. Their builders count themselves and create one root node each. The tests then
// load them outside a frame, from within one and in the background, checking which scene is active
// and which nodes survive.
class SceneTest : public TestSupport::EngineTest {
 protected:
  // Counts the builders that have run, which also tells a hook whether the second scene has been
  // built yet.
  int builds = 0;
  int steps = 0;
  void SetUp() override {
    EngineTest::SetUp();
    // The callbacks capture the fixture, so they may run only while the current test is alive.
    SceneManager::RegisterScene(0, {"Loading", {}, [this] {
                                      ++builds;
                                      Node::Create("loading-root");
                                    }});
    SceneManager::RegisterScene(1, {"Main", {[this] { ++steps; }, [this] { ++steps; }, [this] { ++steps; }}, [this] {
                                      ++builds;
                                      Node::Create("main-root");
                                    }});
  }
};

TEST_F(SceneTest, LoadSceneKeepsPersistentNodes) {
  SceneManager::LoadScene(0);
  Node* kept = Node::Create("kept");
  Node* child = Node::Create("child", kept);
  SceneManager::DontDestroyOnLoad(child);  // moves the whole root
  Engine::Ref<Node> dropped(Node::Create("dropped"));
  // Outside a frame the load takes effect before the call returns, which is why no Step follows.
  SceneManager::LoadScene(1);
  EXPECT_TRUE(kept->IsAlive());
  EXPECT_FALSE(dropped);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
  EXPECT_EQ(kept->GetScene(), &SceneManager::PersistentScene());
  // An assertion, because the next line reads the first root.
  ASSERT_EQ(SceneManager::ActiveScene().RootCount(), 1u);
  EXPECT_EQ(SceneManager::ActiveScene().RootNodes()[0]->Name(), "main-root");
}

TEST_F(SceneTest, LoadDuringAFrameHappensAtItsEnd) {
  SceneManager::LoadScene(0);
  World().AddFrameHook(Engine::FramePhase::Update, [this] {
    // The count is 1 after the first load, so the hook asks for the second scene once. The old
    // scene must still be active right after the request.
    if (builds == 1) SceneManager::LoadScene(1);
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Loading");
  });
  Step();
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndHoldsActivation) {
  SceneManager::LoadScene(0);
  auto operation = SceneManager::LoadSceneAsync(1);
  // Set before a frame runs, so the load cannot activate before the hold is in place.
  operation->allowSceneActivation = false;
  int completions = 0;
  operation->completed += [&] { ++completions; };
  Step();
  // One load step runs per frame and the steps share the first 0.9 of the progress: one of three
  // gives 0.3 and all three give 0.9. Activation brings it to 1.
  EXPECT_NEAR(operation->Progress(), 0.3f, 1e-6);
  // More frames than the two remaining steps need, to show that the load waits at 0.9 and repeats
  // no step.
  StepFrames(5);
  EXPECT_EQ(steps, 3);
  EXPECT_NEAR(operation->Progress(), 0.9f, 1e-6);
  EXPECT_FALSE(operation->IsDone());
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Loading");
  operation->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(operation->Progress(), 1.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(SceneManager::ActiveScene().Name(), "Main");
}

TEST_F(SceneTest, UnknownSceneIsAnErrorLine) {
  SceneManager::LoadScene(7);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "build index 7"));
  // An unknown index still returns an operation, one that is done already, so a caller waiting on
  // it is not held up.
  EXPECT_TRUE(SceneManager::LoadSceneAsync(7)->IsDone());
}

}  // namespace
