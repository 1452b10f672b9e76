// Persistent singletons: find or create, one instance per type, quitting, and keeping the claimed one.
#include <string>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Data/Singleton.h"
#include "EngineTest.h"

namespace SingletonTests {

class Manager : public Corvane::Runtime::Data::Singleton<Manager> {
 public:
  int value = 0;
};

// Takes over the quit notification without passing it on, so its instance stays reachable at shutdown.
class Keeper : public Corvane::Runtime::Data::Singleton<Keeper> {
 protected:
  void OnApplicationQuit() override {}
};

// Asks for its own instance while being created: the lock is re-entrant.
class Eager : public Corvane::Runtime::Data::Singleton<Eager> {
 protected:
  void Awake() override {
    Singleton::Awake();
    self = Instance();
  }

 public:
  Eager* self = nullptr;
};

// Counts its starts and updates, and those of the other components on its object.
class Starter : public Corvane::Runtime::Data::Singleton<Starter> {
 public:
  static inline int starts = 0;
  static inline int updates = 0;

 protected:
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

class Companion : public Engine::Component {
 public:
  static inline int starts = 0;

 protected:
  void Start() override { ++starts; }
};

// Asks for the Manager from its Awake, before a Manager on the same object has had its own.
class EarlyUser : public Engine::Component {
 protected:
  void Awake() override { found = Manager::Instance(); }

 public:
  Manager* found = nullptr;
};

}  // namespace SingletonTests

TOLPA_TYPE_NAME(SingletonTests::Manager, "Corvane.Tests", "Manager");
TOLPA_TYPE_NAME(SingletonTests::Keeper, "Corvane.Tests", "Keeper");
TOLPA_TYPE_NAME(SingletonTests::Eager, "Corvane.Tests", "Eager");
TOLPA_TYPE_NAME(SingletonTests::Starter, "Corvane.Tests", "Starter");

namespace {

using namespace SingletonTests;
using Platform::LogKind;

class SingletonTest : public TestSupport::EngineTest {
 protected:
  void LoadNextScene() {
    World().LoadScene(1);
    Step();
  }
};

TEST_F(SingletonTest, WithoutAnInstanceOneObjectNamedAfterTheTypeIsCreated) {
  Manager* manager = Manager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetNode()->Name(), "Manager");
  EXPECT_TRUE(manager->GetNode()->GetScene()->IsPersistent());
  EXPECT_EQ(Manager::Instance(), manager);
  EXPECT_EQ(World().FindObjectsOfType<Manager>().size(), 1u);
}

TEST_F(SingletonTest, AnInstanceInTheSceneClaimsTheSlotAndALaterOneDestroysItsObject) {
  World().RegisterScene(1, {"Next", {}, [] { Engine::Node::Create("Duplicate")->AddComponent<Manager>(); }});
  auto* placed = Engine::Node::Create("Placed")->AddComponent<Manager>();
  placed->value = 4;
  EXPECT_EQ(Manager::Instance(), placed);
  LoadNextScene();  // the duplicate destroys its object at the end of its first frame
  EXPECT_EQ(Manager::Instance(), placed);
  EXPECT_EQ(placed->value, 4);
  EXPECT_EQ(World().FindObjectsOfType<Manager>().size(), 1u);
  EXPECT_EQ(World().ActiveScene().RootCount(), 0u);
}

TEST_F(SingletonTest, ADuplicateIsGoneBeforeItOrAnythingOnItsObjectStarts) {
  Starter::starts = Starter::updates = Companion::starts = 0;
  Starter* first = Starter::Instance();
  Step();
  ASSERT_EQ(Starter::starts, 1);
  auto* node = Engine::Node::Create("Duplicate");
  const Engine::Ref<Starter> duplicate(node->AddComponent<Starter>());
  node->AddComponent<Companion>();
  Step();
  EXPECT_FALSE(duplicate);
  EXPECT_EQ(Starter::starts, 1) << "the duplicate never started";
  EXPECT_EQ(Starter::updates, 2) << "only the first one updated";
  EXPECT_EQ(Companion::starts, 0);
  EXPECT_EQ(Starter::Instance(), first);
}

TEST_F(SingletonTest, AfterQuitTheInstanceIsNoneWithAWarning) {
  Manager::Instance();
  World().Quit();
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(log.Messages(LogKind::Warning),
            std::vector<std::string>{"[Singleton] Instance of Corvane.Tests.Manager is already destroyed. Returning null."});
}

TEST_F(SingletonTest, ASubclassThatKeepsTheQuitNotificationStaysReachable) {
  Keeper* keeper = Keeper::Instance();
  World().Quit();
  EXPECT_EQ(Keeper::Instance(), keeper);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(SingletonTest, CreationMayAskForTheInstanceAgain) {
  Eager* eager = Eager::Instance();
  EXPECT_EQ(eager->self, eager);
}

TEST_F(SingletonTest, AnInstanceFoundBeforeItsOwnHookIsStillKeptAcrossScenes) {
  World().RegisterScene(1, {"Next", {}, {}});
  auto* node = Engine::Node::Create("Services");
  node->SetActive(false);
  auto* user = node->AddComponent<EarlyUser>();
  auto* manager = node->AddComponent<Manager>();
  manager->value = 9;
  node->SetActive(true);  // EarlyUser's Awake runs first and finds the Manager
  EXPECT_EQ(user->found, manager);

  LoadNextScene();
  EXPECT_TRUE(manager->IsAlive());
  EXPECT_EQ(Manager::Instance(), manager);
  EXPECT_EQ(Manager::Instance()->value, 9);
}

TEST_F(SingletonTest, ADestroyedInstanceIsReplacedAtTheNextCall) {
  Manager* first = Manager::Instance();
  Engine::DestroyImmediate(first->GetNode());
  Manager* second = Manager::Instance();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(World().FindObjectsOfType<Manager>().size(), 1u);
}

}  // namespace
