// The reflection registry: explicit registration, lookups, interfaces, creation, casts and field dumps.
#include "Platform/Reflection/TypeRegistry.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "ReflectionSample.h"

namespace {

using Platform::LogKind;
using Platform::Reflection::FieldList;
using Platform::Reflection::Reflect;
using Platform::Reflection::TypeInfo;
using Platform::Reflection::TypeRegistry;

// Every test starts from an empty registry (the fixture resets static state) and registers the sample module.
class ReflectionRegistry : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, so the sample types are registered into a state that is already
    // prepared.
    EngineTest::SetUp();
    Sample::RegisterTypes();
  }

  // Keeps the order of the given pointers, so comparing the result with a list checks the order as
  // well as the content. Entries are dereferenced unchecked and must not be null.
  static std::vector<std::string> FullNames(const std::vector<const TypeInfo*>& infos) {
    std::vector<std::string> names;
    for (const TypeInfo* info : infos) names.push_back(info->fullName);
    return names;
  }
};

TEST_F(ReflectionRegistry, FindsTypesByTypeAndByName) {
  const TypeInfo* greeter = TypeRegistry::Find<Sample::Greeter>();
  ASSERT_NE(greeter, nullptr);
  EXPECT_EQ(greeter->fullName, "Sample.Greeter");
  EXPECT_EQ(greeter->bareName, "Greeter");
  EXPECT_EQ(greeter->nameSpace, "Sample");
  EXPECT_EQ(greeter->type, std::type_index(typeid(Sample::Greeter)));
  // Comparing pointers, not contents, shows that the lookups by type, by full name and by bare
  // name all lead to one shared entry.
  EXPECT_EQ(TypeRegistry::FindByFullName("Sample.Greeter"), greeter);
  EXPECT_EQ(TypeRegistry::FindByBareName("Greeter"), greeter);
  EXPECT_EQ(TypeRegistry::FindByFullName("Sample.Deep.Settings"), TypeRegistry::Find<Sample::Deep::Settings>());

  // StrayGreeter has a declared name but no Register call, and the name alone does not put it into
  // the registry.
  EXPECT_EQ(TypeRegistry::Find<Sample::StrayGreeter>(), nullptr);
  // Full-name lookup is an exact match. These inputs fail in turn for a missing namespace, wrong
  // case, a trailing space, no text at all, and a type that was never registered.
  for (const char* name : {"Greeter", "sample.greeter", "Sample.Greeter ", "", "Sample.StrayGreeter"}) {
    EXPECT_EQ(TypeRegistry::FindByFullName(name), nullptr) << name;
  }
  EXPECT_EQ(TypeRegistry::FindByBareName("Sample.Greeter"), nullptr);
}

TEST_F(ReflectionRegistry, AllKeepsRegistrationOrder) {
  // The order is that of the Register calls in RegisterTypes, not of the class declarations:
  // GreeterBase comes before LoudGreeter here, although its class is declared later.
  EXPECT_EQ(FullNames(TypeRegistry::All()),
            (std::vector<std::string>{"Sample.IGreeter", "Sample.INamed", "Sample.ILoudGreeter", "Sample.Greeter",
                                      "Sample.GreeterBase", "Sample.LoudGreeter", "Sample.PoliteGreeter",
                                      "Sample.Deep.Settings"}));
}

TEST_F(ReflectionRegistry, ListsDirectInterfacesInDeclaredOrder) {
  const TypeInfo* greeter = TypeRegistry::Find<Sample::Greeter>();
  ASSERT_NE(greeter, nullptr);
  // The list holds just the types passed to Interface, in call order, and nothing inherited.
  EXPECT_EQ(greeter->interfaces,
            (std::vector<std::type_index>{typeid(Sample::IGreeter), typeid(Sample::INamed)}));
  EXPECT_TRUE(TypeRegistry::Find<Sample::IGreeter>()->interfaces.empty());
}

// Concrete implementers only, at any depth of the interface lists, never the asked type itself.
TEST_F(ReflectionRegistry, ImplementingListsConcreteTypesInRegistrationOrder) {
  // LoudGreeter lists only ILoudGreeter and INamed, so it is found for IGreeter by going on
  // through ILoudGreeter's own list. PoliteGreeter is reached through GreeterBase in the same way.
  // ILoudGreeter and GreeterBase lead to IGreeter too but are left out as abstract. An
  // unregistered type gives an empty list, not an error.
  const std::pair<std::type_index, std::vector<std::string>> cases[] = {
      {typeid(Sample::IGreeter), {"Sample.Greeter", "Sample.LoudGreeter", "Sample.PoliteGreeter"}},
      {typeid(Sample::INamed), {"Sample.Greeter", "Sample.LoudGreeter"}},
      {typeid(Sample::ILoudGreeter), {"Sample.LoudGreeter"}},
      {typeid(Sample::GreeterBase), {"Sample.PoliteGreeter"}},
      {typeid(Sample::Greeter), {}},
      {typeid(Sample::StrayGreeter), {}},
  };
  for (const auto& [type, expected] : cases) {
    EXPECT_EQ(FullNames(TypeRegistry::Implementing(type)), expected) << type.name();
  }
}

TEST_F(ReflectionRegistry, TellsCreatableFromAbstract) {
  // Interface and abstract are separate flags: GreeterBase is abstract without being marked as an
  // interface, so one cannot be worked out from the other.
  struct Expectation {
    const TypeInfo* info;
    bool isInterface;
    bool isAbstract;
    bool creatable;
  };
  // PoliteGreeter has no default constructor and becomes creatable through its Factory call, while
  // Greeter and Settings use Creatable.
  const Expectation cases[] = {
      {TypeRegistry::Find<Sample::IGreeter>(), true, true, false},
      {TypeRegistry::Find<Sample::ILoudGreeter>(), true, true, false},
      {TypeRegistry::Find<Sample::GreeterBase>(), false, true, false},
      {TypeRegistry::Find<Sample::Greeter>(), false, false, true},
      {TypeRegistry::Find<Sample::PoliteGreeter>(), false, false, true},
      {TypeRegistry::Find<Sample::Deep::Settings>(), false, false, true},
  };
  for (const auto& expected : cases) {
    // The checks below dereference the entry, so a failed lookup has to end the test here.
    ASSERT_NE(expected.info, nullptr);
    EXPECT_EQ(expected.info->isInterface, expected.isInterface) << expected.info->fullName;
    EXPECT_EQ(expected.info->isAbstract, expected.isAbstract) << expected.info->fullName;
    EXPECT_EQ(expected.info->IsCreatable(), expected.creatable) << expected.info->fullName;
  }
}

// INamed is Greeter's second base: a wrong pointer adjustment would call through the wrong table.
TEST_F(ReflectionRegistry, CreatesInstancesAsAnyImplementedType) {
  const TypeInfo& greeter = *TypeRegistry::Find<Sample::Greeter>();
  const auto asGreeter = TypeRegistry::Create<Sample::IGreeter>(greeter);
  const auto asNamed = TypeRegistry::Create<Sample::INamed>(greeter);
  ASSERT_TRUE(asGreeter && asNamed);
  EXPECT_EQ(asGreeter->Greet(), "hello");
  EXPECT_EQ(asNamed->Name(), "plain");
  // Casting back down shows that the INamed pointer sits inside a complete Greeter object.
  EXPECT_NE(dynamic_cast<Sample::Greeter*>(asNamed.get()), nullptr);

  // LoudGreeter's entry does not list IGreeter, so the created object is converted in two steps,
  // by way of ILoudGreeter.
  const auto loud = TypeRegistry::Create<Sample::IGreeter>(*TypeRegistry::FindByFullName("Sample.LoudGreeter"));
  ASSERT_TRUE(loud);
  EXPECT_EQ(loud->Greet(), "HELLO");

  const auto polite = TypeRegistry::Create<Sample::IGreeter>(*TypeRegistry::Find<Sample::PoliteGreeter>());
  ASSERT_TRUE(polite);
  EXPECT_EQ(polite->Greet(), "good day, madam");

  // Null has two different causes here. PoliteGreeter can be created but has no path to INamed;
  // GreeterBase has a path to IGreeter but cannot be created.
  EXPECT_EQ(TypeRegistry::Create<Sample::INamed>(*TypeRegistry::Find<Sample::PoliteGreeter>()), nullptr);
  EXPECT_EQ(TypeRegistry::Create<Sample::IGreeter>(*TypeRegistry::Find<Sample::GreeterBase>()), nullptr);
}

TEST_F(ReflectionRegistry, IsInstanceOfFollowsTheDynamicTypeBehindABasePointer) {
  // Both objects are held as IGreeter, so the static type says nothing about the answers below.
  const std::unique_ptr<Sample::IGreeter> loud = std::make_unique<Sample::LoudGreeter>();
  const std::unique_ptr<Sample::IGreeter> stray = std::make_unique<Sample::StrayGreeter>();
  // The true rows cover the type itself, its direct interfaces and one reached through another
  // interface. The false rows are relatives that merely share IGreeter.
  const std::pair<std::type_index, bool> loudCases[] = {
      {typeid(Sample::LoudGreeter), true}, {typeid(Sample::ILoudGreeter), true}, {typeid(Sample::IGreeter), true},
      {typeid(Sample::INamed), true},      {typeid(Sample::Greeter), false},     {typeid(Sample::GreeterBase), false},
  };
  for (const auto& [type, expected] : loudCases) {
    EXPECT_EQ(TypeRegistry::IsInstanceOf(*loud, type), expected) << type.name();
  }
  // The registry only knows what was registered: an unknown type is an instance of itself alone.
  EXPECT_TRUE(TypeRegistry::IsInstanceOf(*stray, typeid(Sample::StrayGreeter)));
  // C++ inheritance does make this object an IGreeter, but no registered entry says so.
  EXPECT_FALSE(TypeRegistry::IsInstanceOf(*stray, typeid(Sample::IGreeter)));
}

TEST_F(ReflectionRegistry, CastsBetweenImplementedTypesThroughTheRegistry) {
  Sample::LoudGreeter object;
  Sample::IGreeter* base = &object;
  Sample::INamed* named = TypeRegistry::Cast<Sample::INamed>(base);
  ASSERT_NE(named, nullptr);
  // INamed is the second base of LoudGreeter, so its address differs from that of the IGreeter
  // part. The static_cast supplies the address that the compiler computes, and the registry's
  // result must equal it.
  EXPECT_EQ(named, static_cast<Sample::INamed*>(&object));
  EXPECT_EQ(named->Name(), "loud");
  // This goes from one base to an unrelated one, which works only by way of the whole object
  // behind the pointer.
  EXPECT_EQ(TypeRegistry::Cast<Sample::ILoudGreeter>(named), static_cast<Sample::ILoudGreeter*>(&object));
  EXPECT_EQ(TypeRegistry::Cast<Sample::Greeter>(base), nullptr);
  // Null has to be handled before the dynamic type is read, since typeid on a dereferenced null
  // polymorphic pointer throws.
  EXPECT_EQ(TypeRegistry::Cast<Sample::INamed>(static_cast<Sample::IGreeter*>(nullptr)), nullptr);
}

TEST_F(ReflectionRegistry, DumpsFieldsByDynamicType) {
  Sample::Greeter object;
  object.name = "Ann";
  object.count = 7;
  const Sample::INamed& named = object;
  // The field function takes a Greeter, but the argument refers to its INamed part, so the
  // registry must get back to the whole object first. Numbers arrive as text: count 7 gives "7".
  EXPECT_EQ(TypeRegistry::Fields(named), (FieldList{{"name", "Ann"}, {"count", "7"}}));
  // A registered type without a field function and an unregistered type both give an empty list.
  EXPECT_TRUE(TypeRegistry::Fields(Sample::LoudGreeter()).empty());
  EXPECT_TRUE(TypeRegistry::Fields(Sample::StrayGreeter()).empty());
}

TEST_F(ReflectionRegistry, SecondRegistrationOfATypeChangesNothing) {
  const TypeInfo* before = TypeRegistry::Find<Sample::Greeter>();
  const std::size_t count = TypeRegistry::All().size();

  // The repeat deliberately lists one interface and no creation. Had it replaced the first entry,
  // the interface count would drop from 2 to 1 and IsCreatable would turn false.
  EXPECT_FALSE(Reflect<Sample::Greeter>().Interface<Sample::IGreeter>().Register());
  Sample::RegisterTypes();

  EXPECT_EQ(TypeRegistry::All().size(), count);
  EXPECT_EQ(TypeRegistry::Find<Sample::Greeter>(), before);
  EXPECT_EQ(before->interfaces.size(), 2u);
  EXPECT_TRUE(before->IsCreatable());
  // Repeating a type is silent, unlike claiming a name that another type holds, which logs an
  // error.
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(ReflectionRegistry, RefusesATakenNameOrAnUnnamedEntry) {
  // The type is new but the name belongs to Greeter, so the refusal comes from the name alone and
  // nothing may be stored for the type.
  TypeInfo impostor;
  impostor.fullName = "Sample.Greeter";
  impostor.bareName = "Greeter";
  impostor.type = typeid(Sample::StrayGreeter);
  EXPECT_FALSE(TypeRegistry::Register(impostor));
  EXPECT_TRUE(log.Has(LogKind::Error, "\"Sample.Greeter\" is taken"));
  EXPECT_EQ(TypeRegistry::Find<Sample::StrayGreeter>(), nullptr);

  // Here the names stay empty. This second refusal brings the error count to 2.
  TypeInfo unnamed;
  unnamed.type = typeid(Sample::StrayGreeter);
  EXPECT_FALSE(TypeRegistry::Register(unnamed));
  EXPECT_EQ(TypeRegistry::Find<Sample::StrayGreeter>(), nullptr);
  EXPECT_EQ(log.Count(LogKind::Error), 2);
}

// A hand-made entry may list itself or nothing to cast with; lookups must neither loop nor crash.
TEST_F(ReflectionRegistry, HandMadeEntriesWithoutCastsStillAnswerTypeTests) {
  TypeInfo stray;
  stray.fullName = "Sample.StrayGreeter";
  stray.bareName = "StrayGreeter";
  stray.nameSpace = "Sample";
  stray.type = typeid(Sample::StrayGreeter);
  // Register drops the entry's reference to itself and keeps IGreeter, which leaves one interface
  // in the stored list.
  stray.interfaces = {typeid(Sample::StrayGreeter), typeid(Sample::IGreeter)};
  ASSERT_TRUE(TypeRegistry::Register(stray));

  EXPECT_EQ(TypeRegistry::Find<Sample::StrayGreeter>()->interfaces,
            (std::vector<std::type_index>{typeid(Sample::IGreeter)}));
  Sample::StrayGreeter object;
  EXPECT_TRUE(TypeRegistry::IsInstanceOf(object, typeid(Sample::IGreeter)));
  // A type test needs only the interface list, but a cast also needs a conversion function. This
  // entry was filled in without one, so the same pair answers true above and null here.
  EXPECT_EQ(TypeRegistry::Cast<Sample::IGreeter>(&object), nullptr);
}

TEST_F(ReflectionRegistry, StaticStateResetEmptiesTheRegistry) {
  // Without this check, the emptiness after the reset would prove nothing.
  ASSERT_FALSE(TypeRegistry::All().empty());
  Platform::StaticState::ResetAll();
  EXPECT_TRUE(TypeRegistry::All().empty());
  EXPECT_EQ(TypeRegistry::FindByFullName("Sample.Greeter"), nullptr);
  // Registering again after a reset must work, so no once-only flag may outlive the registry's
  // contents.
  Sample::RegisterTypes();
  EXPECT_NE(TypeRegistry::Find<Sample::Greeter>(), nullptr);
}

}  // namespace

namespace {

// Unlike the fixture above, this one does not register the sample types, so the modules and types
// seen are those each test adds.
class ReflectionModules : public TestSupport::EngineTest {
 protected:
  static std::vector<std::string> FullNamesOf(const std::vector<const TypeInfo*>& infos) {
    std::vector<std::string> names;
    for (const TypeInfo* info : infos) names.push_back(info->fullName);
    return names;
  }
};

struct ModuleA {};
struct ModuleB {};
struct ModuleC {};

}  // namespace

// The names are declared at global scope, as in the sample header, so the unnamed namespace is
// closed before them and reopened afterwards.
TOLPA_TYPE_NAME(ModuleA, "Modules", "ModuleA");
TOLPA_TYPE_NAME(ModuleB, "Modules", "ModuleB");
TOLPA_TYPE_NAME(ModuleC, "Modules", "ModuleC");

namespace {

TEST_F(ReflectionModules, ModulesKeepTheirLoadOrderAndTheirTypesTheirRegistrationOrder) {
  // "Second" is loaded first and registers ModuleB before ModuleA, so alphabetical sorting at
  // either level would fail the test.
  TypeRegistry::RegisterModule("Second", [] {
    Reflect<ModuleB>().Register();
    Reflect<ModuleA>().Register();
  });
  TypeRegistry::RegisterModule("First", [] { Reflect<ModuleC>().Register(); });
  TypeRegistry::RegisterModule("Second", [] {});  // again: the module keeps its place
  std::vector<std::string> names;
  for (const auto& module : TypeRegistry::Modules()) names.push_back(module.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Second", "First"}));
  // The empty repeat of "Second" neither moved the module nor cleared its two types.
  EXPECT_EQ(FullNamesOf(TypeRegistry::TypesOf("Second")), (std::vector<std::string>{"Modules.ModuleB", "Modules.ModuleA"}));
  EXPECT_EQ(TypeRegistry::Find<ModuleC>()->module, "First");
  // The current module must be forgotten once its callback ends, or Settings would be counted
  // under the last one loaded.
  Reflect<Sample::Deep::Settings>().Register();
  EXPECT_EQ(TypeRegistry::Find<Sample::Deep::Settings>()->module, "");  // registered outside any module
}

TEST_F(ReflectionModules, AModuleWhoseRegistrationFailsIsMarkedWithTheReasonAndKeepsWhatItRegistered) {
  // The exception must not leave RegisterModule. ModuleA was registered before the throw and is
  // not rolled back.
  TypeRegistry::RegisterModule("Broken", [] {
    Reflect<ModuleA>().Register();
    throw std::runtime_error("table missing");
  });
  // A failure stays with its own module: the next one loads normally and has an empty failure
  // text.
  TypeRegistry::RegisterModule("Fine", [] { Reflect<ModuleB>().Register(); });
  const auto modules = TypeRegistry::Modules();
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0].failure, "table missing");
  EXPECT_EQ(modules[1].failure, "");
  EXPECT_NE(TypeRegistry::Find<ModuleA>(), nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "the module Broken failed to register its types: table missing"));
  // The reset clears the module list as well as the types.
  Platform::StaticState::ResetAll();
  EXPECT_TRUE(TypeRegistry::Modules().empty());
}

}  // namespace
