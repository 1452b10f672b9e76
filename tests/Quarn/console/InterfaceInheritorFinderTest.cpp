// Discovery of the console's contributions: the test catalogue's cases and the program's real catalogue.
#include "Quarn/console/InterfaceInheritorFinder.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ConsoleSamples.h"
#include "Quarn/QuarnModule.h"
#include "Quarn/QuarnTest.h"
#include "Quarn/console/QuarnSettingValidator.h"

namespace {

using Platform::LogKind;
using Platform::Reflection::TypeInfo;
using Platform::Reflection::TypeRegistry;
using Quarn::IDebuggerCategory;
using Quarn::InterfaceInheritorFinder;
using Quarn::IValidator;

// Checks which registered types the finder returns, in what order, and what happens when a type or
// module fails. One fixture registers the sample module, the other the SDK's own modules, each
// after the base fixture's SetUp. Searches return descriptions from the type registry, and
// instances are created from those same descriptions. Results are cached, so a module registered
// after a search stays out of sight until ClearCache. Failures don't reach the caller as
// exceptions; tests read them from the captured log.
std::vector<std::string> BareNames(const std::vector<const TypeInfo*>& types) {
  std::vector<std::string> names;
  for (const TypeInfo* type : types) names.push_back(type->bareName);
  return names;
}

class InterfaceInheritorFinderTest : public QuarnTests::QuarnTest {
 protected:
  // The base runs first, so that the samples are added to the state it has prepared.
  void SetUp() override {
    QuarnTest::SetUp();
    ConsoleSamples::RegisterSampleModule();
  }
};

TEST_F(InterfaceInheritorFinderTest, OnlyConcreteImplementersAreListedInTheirModulesOrder) {
  // The order is that of the Register calls in RegisterSampleTypes.
  EXPECT_EQ(BareNames(InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>()),
            (std::vector<std::string>{"ErrorCheck", "WarningCheck", "NoneCheck", "SampleServiceCheck"}));
  // The abstract base of categories and the interfaces are never listed; the category that needs
  // arguments is, though it cannot be created.
  EXPECT_EQ(BareNames(InterfaceInheritorFinder::FindAllInheritorsOf<IDebuggerCategory>()),
            (std::vector<std::string>{"SampleCategory", "NeedsArgumentsCategory", "ThrowingCategory", "HalfDrawnCategory"}));
  const TypeInfo* base = TypeRegistry::Find<Quarn::DebuggerCategoryT<ConsoleSamples::SampleCategory>>();
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->isAbstract);
  // It does implement the interface and is refused for being abstract. The next line refuses an
  // interface as an inheritor of itself.
  EXPECT_FALSE(InterfaceInheritorFinder::IsValidInheritor(*base, typeid(IDebuggerCategory)));
  EXPECT_FALSE(InterfaceInheritorFinder::IsValidInheritor(*TypeRegistry::Find<IValidator>(), typeid(IValidator)));
}

TEST_F(InterfaceInheritorFinderTest, InstancesAreFreshEachTimeAndUncreatableTypesAreSkipped) {
  const auto first = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IDebuggerCategory>();
  // Made without arguments: SampleCategory and HalfDrawnCategory. The one that needs arguments is skipped
  // without a word, the one whose constructor fails with a warning, and the rest are still made.
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0]->Name(), "Sample Category");
  EXPECT_EQ(first[1]->Name(), "Half Drawn Category");
  EXPECT_EQ(log.Messages(LogKind::Warning),
            std::vector<std::string>{"Could not create instance of ThrowingCategory: no service yet"});
  const auto second = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IDebuggerCategory>();
  ASSERT_EQ(second.size(), 2u);
  EXPECT_NE(first[0].get(), second[0].get());
  // One SampleCategory for each of the two calls; reused instances would leave this at 1.
  EXPECT_EQ(ConsoleSamples::Counters::constructed, 2);
}

TEST_F(InterfaceInheritorFinderTest, ASecondSearchAnswersFromTheCacheInTheSameOrder) {
  const auto first = InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>();
  // Registered after the first search: not seen until the cache is cleared.
  TypeRegistry::RegisterModule("Later", [] {
    Platform::Reflection::Reflect<Quarn::QuarnSettingValidator>().Interface<IValidator>().Creatable().Register();
  });
  // Compares pointers, not names, so the descriptions already handed out must also keep their
  // addresses when another module registers.
  EXPECT_EQ(InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>(), first);
  InterfaceInheritorFinder::ClearCache();
  // The later module comes after the samples, so its validator is last.
  EXPECT_EQ(BareNames(InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>()).back(), "QuarnSettingValidator");
}

TEST_F(InterfaceInheritorFinderTest, AModuleWhoseTypesCannotBeListedContributesNothingWithAWarning) {
  // Registers a valid type before it throws, so the test also covers a module that fails halfway.
  TypeRegistry::RegisterModule("Quarn.Broken", [] {
    Platform::Reflection::Reflect<Quarn::QuarnSettingValidator>().Interface<IValidator>().Creatable().Register();
    throw std::runtime_error("bad table");
  });
  // Drops earlier messages, since the comparison below is with the whole list of warnings.
  log.Clear();
  // Only the four samples: the type registered before the throw must not remain.
  EXPECT_EQ(InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>().size(), 4u);
  EXPECT_EQ(log.Messages(LogKind::Warning),
            std::vector<std::string>{"Could not load types from assembly Quarn.Broken: bad table"});
}

TEST_F(InterfaceInheritorFinderTest, AServiceValidatorTurnsValidOnceItsServiceRegisters) {
  // Made before the service exists and kept throughout, which shows that validity is looked up on
  // each call and not fixed at construction.
  const ConsoleSamples::SampleServiceCheck check;
  EXPECT_EQ(check.Name(), "ISampleService");  // the interface's class name as written
  EXPECT_FALSE(check.IsValid());
  ConsoleSamples::SampleService service;
  ConsoleSamples::ISampleService::Register(&service);
  EXPECT_TRUE(check.IsValid());
}

// The program's own catalogue, from the SDK's modules registered in their load order.
class RealCatalogueTest : public QuarnTests::QuarnTest {
 protected:
  void SetUp() override {
    QuarnTest::SetUp();
    Quarn::RegisterQuarnTypes();
  }
};

TEST_F(RealCatalogueTest, ModulesLoadInTheSdksOrder) {
  std::vector<std::string> names;
  for (const auto& module : TypeRegistry::Modules()) names.push_back(module.name);
  // The finder lists types in this order, so a change here also reorders the validators and
  // categories expected below.
  EXPECT_EQ(names, (std::vector<std::string>{"Quarn.Advertisement.Mediation", "Quarn.GameServer", "Quarn",
                                             "Quarn.Attribution", "Quarn.AnalyticsModule"}));
}

TEST_F(RealCatalogueTest, TheValidatorsAndCategoriesThereAreComeInOrderWithTheirNamesAndLevels) {
  // The whole catalogue, in the modules' load order.
  struct Expected {
    const char* type;
    const char* module;
    const char* name;
    Quarn::EValidatorLevel level;
  };
  // Rows for a service carry the name of the service's interface, so AdServiceValidator shows as
  // IAdService. The first and last rows are not named after a service.
  const std::vector<Expected> validators = {
      {"AdConfigMediationValidator", "Quarn.Advertisement.Mediation", "AdConfigMediationValidator", Quarn::EValidatorLevel::Error},
      {"AdInterstitialLoadPermissionValidator", "Quarn", "IAdInterstitialLoadPermission", Quarn::EValidatorLevel::Warning},
      {"AdRewardedLoadPermissionValidator", "Quarn", "IAdRewardedLoadPermission", Quarn::EValidatorLevel::Warning},
      {"AdServiceValidator", "Quarn", "IAdService", Quarn::EValidatorLevel::Error},
      {"DirectBiddingIdsProviderValidator", "Quarn", "IDirectBiddingIdsProvider", Quarn::EValidatorLevel::Error},
      {"AnalyticsTrackingValidator", "Quarn", "IAnalyticsTracking", Quarn::EValidatorLevel::Error},
      {"RemoteConfigValidator", "Quarn", "IRemoteConfig", Quarn::EValidatorLevel::Error},
      {"QuarnSettingValidator", "Quarn", "QuarnSetting", Quarn::EValidatorLevel::Error},
  };
  const auto types = InterfaceInheritorFinder::FindAllInheritorsOf<IValidator>();
  const auto instances = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IValidator>();
  // The loop pairs types and instances by index. That holds only if no type was skipped during
  // creation, so both sizes are checked first and a mismatch stops the test.
  ASSERT_EQ(types.size(), validators.size());
  ASSERT_EQ(instances.size(), validators.size());
  for (std::size_t i = 0; i < validators.size(); ++i) {
    // Adds the expected type to a failure message, which would otherwise not say which row failed.
    SCOPED_TRACE(validators[i].type);
    EXPECT_EQ(types[i]->bareName, validators[i].type);
    EXPECT_EQ(types[i]->module, validators[i].module);
    EXPECT_EQ(instances[i]->Name(), validators[i].name);
    EXPECT_EQ(instances[i]->Level(), validators[i].level);
  }
  // The ad service's category is named by the SDK, not after its class.
  const std::vector<std::pair<std::string, std::string>> expectedCategories = {
      {"Ad Mediation Debugger", "Quarn.Advertisement.Mediation"},
      {"Game Server Debugger", "Quarn.GameServer"},
      {"AdService", "Quarn"},
      {"Attribution Debugger", "Quarn.Attribution"}};
  const auto categories = InterfaceInheritorFinder::CreateInstancesOfAllInheritors<IDebuggerCategory>();
  std::vector<std::pair<std::string, std::string>> shown;
  // typeid on the dereferenced interface gives the concrete class, whose registry entry names the
  // module. The entry exists because the instance was created from it.
  for (const auto& category : categories) shown.emplace_back(category->Name(), TypeRegistry::Find(typeid(*category))->module);
  EXPECT_EQ(shown, expectedCategories);
}

TEST_F(RealCatalogueTest, TheSettingsValidatorFollowsTheSettingsAsset) {
  const Quarn::QuarnSettingValidator check;
  // The failed lookup is logged as information, not as a warning.
  EXPECT_FALSE(check.IsValid());
  EXPECT_TRUE(log.Has(LogKind::Info, "Failed to get instance of QuarnSetting"));
  SetLogLevel(2);
  // The same instance now passes, so the earlier failure must not be remembered.
  EXPECT_TRUE(check.IsValid());
}

}  // namespace
