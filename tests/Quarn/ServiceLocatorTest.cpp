// The service locator: exact-type registry, the lookup walk, the global and scene locators, the static front.
#include <string>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/ObjectExtensions.h"
#include "Quarn/QuarnModule.h"
#include "Quarn/ServiceLocator/IGlobalService.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/ServiceLocator/ServiceLocatorGlobal.h"
#include "Quarn/ServiceLocator/ServiceLocatorScene.h"
#include "QuarnTest.h"

// Stand-ins named apart from the SDK's own service interfaces, which the module registers too.
namespace LocatorTests {

// Passing itself to the base gives the interface its own static Register, Global and Exist, which
// the tests call as IAdService::Global() and so on.
class IAdService : public Quarn::IGlobalService<IAdService> {
 public:
  virtual int Id() const = 0;
};

class IRemoteConfig : public Quarn::IGlobalService<IRemoteConfig> {};

class AdService : public IAdService {
 public:
  // The id tells several instances apart, though the tests mostly compare addresses.
  explicit AdService(int id = 1) : id(id) {}
  int Id() const override { return id; }
  int id;
};

// Implements two service interfaces through one service root.
class BothServices : public IAdService, public IRemoteConfig {
 public:
  int Id() const override { return 7; }
};

class RemoteConfig : public IRemoteConfig {};

// A service that is also a component, so its life ends with its node and not with a scope in the
// test. It is registered under IAdService, so its own type is not used as a key.
class AdServiceComponent : public Engine::Component, public IAdService {
 public:
  int Id() const override { return 3; }
};

}  // namespace LocatorTests

// These names, joined by a dot, are what log lines and exceptions show: "Quarn.Tests.IAdService",
// not the C++ namespace LocatorTests. Changing one breaks the exact texts expected below.
TOLPA_TYPE_NAME(LocatorTests::IAdService, "Quarn.Tests", "IAdService");
TOLPA_TYPE_NAME(LocatorTests::IRemoteConfig, "Quarn.Tests", "IRemoteConfig");
TOLPA_TYPE_NAME(LocatorTests::AdService, "Quarn.Tests", "AdService");
TOLPA_TYPE_NAME(LocatorTests::BothServices, "Quarn.Tests", "BothServices");
TOLPA_TYPE_NAME(LocatorTests::RemoteConfig, "Quarn.Tests", "RemoteConfig");

namespace {

using namespace LocatorTests;
using Platform::LogKind;
using Quarn::ServiceLocator;

class ServiceLocatorTest : public QuarnTests::QuarnTest {
 protected:
  void SetUp() override {
    QuarnTest::SetUp();
    Quarn::RegisterQuarnTypes();
    using Platform::Reflection::Reflect;
    // The links from class to interface are stated by hand here; BothServices names two. A new
    // service type in these tests needs its name above and its links here.
    Reflect<IAdService>().AsInterface().Interface<Quarn::IService>().Register();
    Reflect<IRemoteConfig>().AsInterface().Interface<Quarn::IService>().Register();
    Reflect<AdService>().Interface<IAdService>().Register();
    Reflect<BothServices>().Interface<IAdService>().Interface<IRemoteConfig>().Register();
    Reflect<RemoteConfig>().Interface<IRemoteConfig>().Register();
  }

  // TryGet learns the wanted type from its out argument. This wraps it so that a lookup can stand
  // inside an expectation, with nullptr for a miss.
  template <typename T>
  static T* Find(ServiceLocator& locator) {
    T* service = nullptr;
    return locator.TryGet(service) ? service : nullptr;
  }
};

TEST_F(ServiceLocatorTest, GlobalServiceBeforeAndAfterRegistration) {
  EXPECT_EQ(IAdService::Global(), nullptr);
  // The whole list is compared, so the failed lookup must write exactly this one error. This text
  // uses the short type name, while registration errors use the full one.
  EXPECT_EQ(log.Messages(LogKind::Error), std::vector<std::string>{"IAdService is null!"});
  EXPECT_FALSE(IAdService::Exist());
  EXPECT_EQ(log.Count(LogKind::Error), 1);  // Exist writes nothing

  AdService service;
  // The locator hands back this same pointer, not a copy, so the service has to outlive its
  // lookups.
  IAdService::Register(&service);
  EXPECT_EQ(IAdService::Global(), &service);
  EXPECT_TRUE(IAdService::Exist());
  EXPECT_EQ(log.Count(LogKind::Error), 1);
}

TEST_F(ServiceLocatorTest, TheKeyIsTheExactRegistrationType) {
  AdService service;
  // The key is the template argument, not the bases of the object. A service meant to be found as
  // IAdService must be registered as IAdService.
  ServiceLocator::Global().Register<AdService>(&service);
  EXPECT_EQ(Find<IAdService>(ServiceLocator::Global()), nullptr);
  EXPECT_EQ(Find<AdService>(ServiceLocator::Global()), &service);
}

TEST_F(ServiceLocatorTest, OneObjectUnderTwoInterfaces) {
  BothServices both;
  IAdService::Register(&both);
  IRemoteConfig::Register(&both);
  EXPECT_EQ(IAdService::Global(), &both);
  EXPECT_EQ(IRemoteConfig::Global(), &both);
  // One object, two entries: the registry counts keys. The size also shows that a new global
  // locator starts without services of its own.
  EXPECT_EQ(ServiceLocator::Global().Services().RegisteredServices().size(), 2u);
}

TEST_F(ServiceLocatorTest, ExtraRegistrationsKeepTheFirstAndLogEach) {
  AdService first(1), second(2), third(3);
  auto& locator = ServiceLocator::Global();
  // Register returns its locator even when it refuses, so a chain carries on. Of three
  // registrations the first holds and the other two log one error each.
  EXPECT_EQ(&locator.Register<IAdService>(&first).Register<IAdService>(&second).Register<IAdService>(&third), &locator);
  EXPECT_EQ(IAdService::Global(), &first);
  EXPECT_EQ(log.Count(LogKind::Error, "ServiceManager.Register: Service of type Quarn.Tests.IAdService already registered"), 2);
}

TEST_F(ServiceLocatorTest, NullRegistrationIsRefused) {
  IAdService::Register(nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "ServiceManager.Register: Service of type Quarn.Tests.IAdService is null"));
  EXPECT_FALSE(IAdService::Exist());
  AdService service;
  IAdService::Register(&service);  // the key is still free
  EXPECT_EQ(IAdService::Global(), &service);
}

TEST_F(ServiceLocatorTest, RegisterByTypeChecksTheObject) {
  auto& locator = ServiceLocator::Global();
  RemoteConfig notAnAdService;
  // Registering by type id takes a plain IService*, so the compiler cannot catch a service of the
  // wrong interface and the check happens at run time. Null fails the same check and throws, while
  // the templated Register merely logs it. The casts give both list elements one type.
  for (Quarn::IService* wrong : {static_cast<Quarn::IService*>(&notAnAdService), static_cast<Quarn::IService*>(nullptr)}) {
    try {
      locator.Register(typeid(IAdService), wrong);
      FAIL() << "expected an argument error";
    } catch (const Quarn::ArgumentException& e) {
      EXPECT_STREQ(e.what(), "Type of service does not match type of service interface");
      EXPECT_EQ(e.ParamName(), "service");
    }
  }
  EXPECT_FALSE(IAdService::Exist());

  AdService service;
  locator.Register(typeid(IAdService), &service);
  EXPECT_EQ(IAdService::Global(), &service);
  // With a fitting object, a duplicate is logged and not thrown, as in the templated form.
  locator.Register(typeid(IAdService), &service);
  EXPECT_TRUE(log.Has(LogKind::Error, "ServiceManager.Register: Service of type Quarn.Tests.IAdService already registered"));
}

TEST_F(ServiceLocatorTest, MissesFailWithTheirOwnTexts) {
  auto& locator = ServiceLocator::Global();
  // Three ways to ask, each with its own text: Get by type, Get into an out argument, and Get on
  // the underlying registry. The text in a report therefore tells which call missed.
  try {
    locator.Get<IAdService>();
    FAIL();
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Could not resolve type 'Quarn.Tests.IAdService'.");
  }
  try {
    IAdService* out = nullptr;
    locator.Get(out);
    FAIL();
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "ServiceLocator.Get: Service of type Quarn.Tests.IAdService not registered");
  }
  try {
    locator.Services().Get<IAdService>();
    FAIL();
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_STREQ(e.what(), "ServiceManager.Get: Service of type Quarn.Tests.IAdService not registered");
  }
  AdService stale;
  IAdService* service = &stale;  // a miss overwrites it
  EXPECT_FALSE(locator.TryGet(service));
  EXPECT_EQ(service, nullptr);
  // Neither the throwing forms nor TryGet write to the log; the caller alone learns of the miss.
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(ServiceLocatorTest, GlobalLocatorIsCreatedOnceAndSurvivesSceneLoads) {
  World().RegisterScene(1, {"Next", {}, [] { Engine::Node::Create("scene object"); }});
  ServiceLocator& global = ServiceLocator::Global();
  EXPECT_EQ(global.GetNode()->Name(), "ServiceLocator [Global]");
  EXPECT_TRUE(global.GetNode()->GetScene()->IsPersistent());
  AdService service;
  IAdService::Register(&service);

  World().LoadScene(1);
  Step();
  EXPECT_EQ(&ServiceLocator::Global(), &global);
  EXPECT_EQ(IAdService::Global(), &service);
  // Neither the scene load nor the repeated Global() calls made a second locator.
  EXPECT_EQ(World().FindObjectsOfType<ServiceLocator>().size(), 1u);
}

TEST_F(ServiceLocatorTest, AGlobalBootstrapperInTheSceneIsUsed) {
  auto* node = Engine::Node::Create("Services");
  node->AddComponent<Quarn::ServiceLocatorGlobal>(false);
  // Global() takes the locator of a bootstrapper already in the scene before making a node of its
  // own, so the node is "Services" here.
  ServiceLocator& global = ServiceLocator::Global();
  EXPECT_EQ(global.GetNode(), node);
  EXPECT_FALSE(node->GetScene()->IsPersistent());  // keepAcrossScenes off
}

TEST_F(ServiceLocatorTest, ASecondGlobalBootstrapperStaysAPlainLocator) {
  // Asked for first, so that the global slot is taken before the bootstrapper below is added.
  ServiceLocator& global = ServiceLocator::Global();
  auto* other = Engine::Node::Create("Other");
  auto* bootstrapper = other->AddComponent<Quarn::ServiceLocatorGlobal>();
  // The error is there before a frame has run, so the bootstrapper does its work as soon as it is
  // added.
  EXPECT_EQ(log.Count(LogKind::Error, "ServiceLocator.ConfigureAsGlobal: Another ServiceLocator is already configured as global"), 1);
  EXPECT_EQ(log.Lines().back().context, "Other");
  EXPECT_EQ(&ServiceLocator::Global(), &global);

  bootstrapper->BootstrapOnDemand();  // ran already: nothing more
  EXPECT_EQ(log.Total(), 1);
  // Configuring the current global again is a warning, while a different locator trying to take
  // the slot is an error.
  global.ConfigureAsGlobal(true);
  EXPECT_TRUE(log.Has(LogKind::Warning, "ServiceLocator.ConfigureAsGlobal: Already configured as global"));
}

TEST_F(ServiceLocatorTest, ADestroyedGlobalLocatorIsReplaced) {
  ServiceLocator& first = ServiceLocator::Global();
  // The reference first is dead from here on. The test does not compare the two addresses, because
  // a new locator could be given the same memory; it checks the name and the count.
  Engine::DestroyImmediate(first.GetNode());
  ServiceLocator& second = ServiceLocator::Global();
  EXPECT_EQ(second.GetNode()->Name(), "ServiceLocator [Global]");
  EXPECT_EQ(World().FindObjectsOfType<ServiceLocator>().size(), 1u);
}

TEST_F(ServiceLocatorTest, LookupsClimbToParentsThenSceneThenGlobal) {
  AdService adService;
  RemoteConfig parentConfig;
  IAdService::Register(&adService);

  auto* sceneRoot = Engine::Node::Create("Scene services");
  sceneRoot->AddComponent<Quarn::ServiceLocatorScene>();
  auto* sceneLocator = sceneRoot->GetComponent<ServiceLocator>();
  AdService sceneAd(5);
  // Stored under AdService, while the global locator holds IAdService. With separate keys at each
  // level, the three lookups below each have to stop at a different step of the walk.
  sceneLocator->Register<AdService>(&sceneAd);

  auto* parent = Engine::Node::Create("Parent");
  auto* parentLocator = parent->AddComponent<ServiceLocator>();
  parentLocator->Register<IRemoteConfig>(&parentConfig);
  // Middle has no locator, so the climb must go on past nodes without one.
  auto* child = Engine::Node::Create("Child", Engine::Node::Create("Middle", parent));
  auto* childLocator = child->AddComponent<ServiceLocator>();

  // childLocator holds nothing itself: IRemoteConfig comes from Parent, AdService from the scene
  // locator, and IAdService from the global one.
  EXPECT_EQ(Find<IRemoteConfig>(*childLocator), &parentConfig);
  EXPECT_EQ(Find<AdService>(*childLocator), &sceneAd);
  EXPECT_EQ(Find<IAdService>(*childLocator), &adService);
  EXPECT_EQ(&ServiceLocator::For(*childLocator), childLocator);
  EXPECT_EQ(&ServiceLocator::ForSceneOf(*childLocator), sceneLocator);
  // The global locator does not climb down.
  EXPECT_EQ(Find<IRemoteConfig>(ServiceLocator::Global()), nullptr);
}

TEST_F(ServiceLocatorTest, ForFindsTheNearestLocatorOrFallsBack) {
  auto* plain = Engine::Node::Create("Plain")->AddComponent<AdServiceComponent>();
  // Neither the node nor the scene has a locator, so the answer is the global one, created on
  // demand.
  EXPECT_EQ(&ServiceLocator::For(*plain), &ServiceLocator::Global());

  auto* parent = Engine::Node::Create("Parent");
  auto* locator = parent->AddComponent<ServiceLocator>();
  auto* nested = Engine::Node::Create("Nested", parent)->AddComponent<AdServiceComponent>();
  EXPECT_EQ(&ServiceLocator::For(*nested), locator);
}

TEST_F(ServiceLocatorTest, TheWalkCannotLoopAmongSceneLocators) {
  auto* first = Engine::Node::Create("First");
  first->AddComponent<Quarn::ServiceLocatorScene>();
  auto* second = Engine::Node::Create("Second");
  // The scene slot is already held by First, so Second stays an ordinary locator with an error
  // logged.
  second->AddComponent<Quarn::ServiceLocatorScene>();
  EXPECT_EQ(log.Count(LogKind::Error, "ServiceLocator.ConfigureForScene: Another ServiceLocator is already configured for this scene"), 1);

  // First's scene lookup answers Second, whose scene lookup answers First again: the walk goes global instead.
  auto* firstLocator = first->GetComponent<ServiceLocator>();
  EXPECT_EQ(&ServiceLocator::ForSceneOf(*firstLocator), second->GetComponent<ServiceLocator>());
  // With nothing registered globally the walk must end in a miss instead of going round. The same
  // walk finds the service once it is registered.
  EXPECT_EQ(Find<IAdService>(*firstLocator), nullptr);
  AdService service;
  IAdService::Register(&service);
  EXPECT_EQ(Find<IAdService>(*firstLocator), &service);
}

TEST_F(ServiceLocatorTest, ASceneLocatorLeavesItsSlotWhenDestroyed) {
  auto* root = Engine::Node::Create("Scene services");
  root->AddComponent<Quarn::ServiceLocatorScene>();
  Engine::DestroyImmediate(root);
  auto* again = Engine::Node::Create("Scene services again");
  again->AddComponent<Quarn::ServiceLocatorScene>();
  // If the destroyed locator still held the scene slot, the new one would be refused with an
  // error.
  EXPECT_EQ(log.Count(LogKind::Error), 0);
  auto* user = Engine::Node::Create("User")->AddComponent<AdServiceComponent>();
  EXPECT_EQ(&ServiceLocator::ForSceneOf(*user), again->GetComponent<ServiceLocator>());
}

TEST_F(ServiceLocatorTest, ADestroyedComponentServiceCountsAsMissing) {
  auto* node = Engine::Node::Create("Ads");
  auto* component = node->AddComponent<AdServiceComponent>();
  // The registry holds a pointer to an object whose life the engine controls, so each lookup has
  // to notice when it is gone.
  IAdService::Register(component);
  EXPECT_EQ(IAdService::Global(), component);

  Engine::DestroyImmediate(node);
  EXPECT_EQ(IAdService::Global(), nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "IAdService is null!"));
  AdService replacement;
  // A dead entry also frees its key: the replacement is accepted and no duplicate is reported.
  IAdService::Register(&replacement);
  EXPECT_EQ(IAdService::Global(), &replacement);
  EXPECT_FALSE(log.Has(LogKind::Error, "already registered"));
}

TEST_F(ServiceLocatorTest, OneBootstrapperPerObject) {
  auto* node = Engine::Node::Create("Services");
  node->AddComponent<Quarn::ServiceLocatorScene>();
  auto* extra = node->AddComponent<Quarn::ServiceLocatorGlobal>();
  EXPECT_TRUE(log.Has(LogKind::Error, "one bootstrapper at most"));
  // The refused bootstrapper counts as done, so a later on-demand call does not configure this
  // node after all.
  EXPECT_TRUE(extra->HasBeenBootstrapped());
  Step();
  // Asking for the common base counts both kinds. After one frame the refused one is gone and the
  // scene bootstrapper remains.
  EXPECT_EQ(node->GetComponents<Quarn::Bootstrapper>().size(), 1u);
  // The global locator lives on another node, so the refused bootstrapper left no trace in the
  // global slot.
  EXPECT_NE(ServiceLocator::Global().GetNode(), node);
}

TEST_F(ServiceLocatorTest, OrNullAnswersLiveObjectsOnlyWithoutTouchingDestroyedOnes) {
  auto* node = Engine::Node::Create("Thing");
  const Engine::Ref<Engine::Node> thing(node);
  // Part is a child of Thing, so destroying the parent must empty this handle too.
  const Engine::Ref<Engine::Node> child(Engine::Node::Create("Part", node));
  EXPECT_EQ(Quarn::ObjectExtensions::OrNull(thing), node);
  EXPECT_EQ(Quarn::ObjectExtensions::OrNull(Engine::Ref<Engine::Node>()), nullptr);
  // Freed at once: the answer comes from the handle, so the sanitizer build sees no read of freed memory.
  Engine::DestroyImmediate(node);
  EXPECT_EQ(Quarn::ObjectExtensions::OrNull(thing), nullptr);
  EXPECT_EQ(Quarn::ObjectExtensions::OrNull(child), nullptr);
}

}  // namespace
