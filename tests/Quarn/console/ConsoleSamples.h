// A test catalogue for the console: validators of each level, a service validator, categories that work,
// need arguments, fail to construct or fail while drawn, an abstract category and the interfaces, all
// listed by one module's registration function as the program's modules are.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Reflection/TypeBuilder.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"
#include "Quarn/console/DebuggerCategoryT.h"
#include "Quarn/console/IValidatorService.h"
#include "Quarn/console/IValidatorT.h"

namespace ConsoleSamples {

// Supplies small types whose behaviour is fixed in advance, so tests of discovery can compare
// exact lists and messages. RegisterSampleModule hands RegisterSampleTypes to the type registry;
// that function describes each type by its interfaces and says whether it can be created without
// arguments. The finder works from those descriptions. What the samples do when used is recorded
// in the static Counters, which the registration function sets back to their starting values.
class ISampleService : public Quarn::IGlobalService<ISampleService> {};
class SampleService : public ISampleService {};

// Inline statics, so test sources that include this header in one program share a single set of
// values.
struct Counters {
  // Goes up once per call of SampleCategory's Fields, whichever instance is asked.
  static inline int fieldReads = 0;
  static inline int constructed = 0;
  static inline int pressed = 0;
  // Decides the result of ErrorCheck. It is read on each call, so changing it also affects
  // instances that already exist.
  static inline bool errorCheckPasses = false;
};

class ErrorCheck : public Quarn::IValidatorT<ErrorCheck> {
 public:
  Quarn::EValidatorLevel Level() const override { return Quarn::EValidatorLevel::Error; }
  bool IsValid() const override { return Counters::errorCheckPasses; }
};
class WarningCheck : public Quarn::IValidatorT<WarningCheck> {
 public:
  Quarn::EValidatorLevel Level() const override { return Quarn::EValidatorLevel::Warning; }
  bool IsValid() const override { return false; }
};
// Fails just as WarningCheck does and differs from it only in its level.
class NoneCheck : public Quarn::IValidatorT<NoneCheck> {
 public:
  Quarn::EValidatorLevel Level() const override { return Quarn::EValidatorLevel::None; }
  bool IsValid() const override { return false; }
};
// Overrides the level alone. The name and the validity come from the base: the name is that of the
// service interface, and the check turns valid once such a service registers.
class SampleServiceCheck : public Quarn::IValidatorService<ISampleService> {
 public:
  Quarn::EValidatorLevel Level() const override { return Quarn::EValidatorLevel::Warning; }
};

// A segment collection as the ad module keeps one: integer keys with integer values.
struct SegmentCollection {
  // Written in descending order on purpose of the sorted result: the map yields 8302 first, then
  // 8601.
  std::map<int, int> segments{{8601, 1}, {8302, 0}};
};

class SampleCategory : public Quarn::DebuggerCategoryT<SampleCategory> {
 public:
  // Lets a test tell new instances from reused ones, since a cached instance would not raise the
  // count.
  SampleCategory() { ++Counters::constructed; }
  std::vector<Quarn::DebuggerField> Fields() const override {
    // Raised before the rows are built, so the Reads row of the first call shows 1, not 0.
    ++Counters::fieldReads;
    // The first two values differ by one character in length, 20 against 21. Missing holds no
    // value at all, which is not the same as an empty string.
    return {{"Twenty", std::string(20, 'a')},
            {"Twenty One", std::string(21, 'b')},
            {"Missing", std::nullopt},
            {"Access Token", "tok_0123456789"},
            {"Reads", std::to_string(Counters::fieldReads)}};
  }
  std::vector<Quarn::DebuggerObjectField> ObjectFields() const override {
    // Makes a new collection on each call; the shared pointer keeps it alive for as long as a row
    // holds it.
    return {{"Segments", std::make_shared<SegmentCollection>()}};
  }
  std::vector<Quarn::DebuggerButton> Buttons() const override {
    // The second button has no action, so code that presses buttons must test Action before it
    // calls it.
    return {{"Press", [] { ++Counters::pressed; }}, {"Nothing", nullptr}};
  }
};

class NeedsArgumentsCategory : public Quarn::DebuggerCategoryT<NeedsArgumentsCategory> {
 public:
  // Declaring this constructor removes the implicit default one, which is why the type is
  // registered without Creatable.
  explicit NeedsArgumentsCategory(int) {}
};

// Has a default constructor and so counts as creatable; the failure appears only when an instance
// is made. The exception's text ends up in the finder's warning.
class ThrowingCategory : public Quarn::DebuggerCategoryT<ThrowingCategory> {
 public:
  ThrowingCategory() { throw std::runtime_error("no service yet"); }
};

// Its field rows are drawn, then its object rows fail.
class HalfDrawnCategory : public Quarn::DebuggerCategoryT<HalfDrawnCategory> {
 public:
  std::vector<Quarn::DebuggerField> Fields() const override { return {{"First", "1"}}; }
  // Throws when asked for rows, not in the constructor, so the finder still returns an instance.
  std::vector<Quarn::DebuggerObjectField> ObjectFields() const override { throw std::runtime_error("lost the asset"); }
};

}  // namespace ConsoleSamples

template <>
struct Platform::Json::Schema<ConsoleSamples::SegmentCollection> {
  static constexpr auto members = std::make_tuple(Field("segments", &ConsoleSamples::SegmentCollection::segments));
};

TOLPA_TYPE_NAME(ConsoleSamples::ISampleService, "ConsoleSamples", "ISampleService");
TOLPA_TYPE_NAME(ConsoleSamples::SampleService, "ConsoleSamples", "SampleService");
TOLPA_TYPE_NAME(ConsoleSamples::ErrorCheck, "ConsoleSamples", "ErrorCheck");
TOLPA_TYPE_NAME(ConsoleSamples::WarningCheck, "ConsoleSamples", "WarningCheck");
TOLPA_TYPE_NAME(ConsoleSamples::NoneCheck, "ConsoleSamples", "NoneCheck");
TOLPA_TYPE_NAME(ConsoleSamples::SampleServiceCheck, "ConsoleSamples", "SampleServiceCheck");
TOLPA_TYPE_NAME(ConsoleSamples::SampleCategory, "ConsoleSamples", "SampleCategory");
TOLPA_TYPE_NAME(ConsoleSamples::NeedsArgumentsCategory, "ConsoleSamples", "NeedsArgumentsCategory");
TOLPA_TYPE_NAME(ConsoleSamples::ThrowingCategory, "ConsoleSamples", "ThrowingCategory");
TOLPA_TYPE_NAME(ConsoleSamples::HalfDrawnCategory, "ConsoleSamples", "HalfDrawnCategory");
// The base template is named for this one instantiation because it is the only one registered as a
// type of its own below.
TOLPA_TYPE_NAME(Quarn::DebuggerCategoryT<ConsoleSamples::SampleCategory>, "Quarn", "DebuggerCategoryT");

namespace ConsoleSamples {

// The order of these calls is the order in which the finder lists the types, and tests compare
// against it. A new sample changes their expected lists and counts.
inline void RegisterSampleTypes() {
  using Platform::Reflection::Reflect;
  Counters::fieldReads = Counters::constructed = Counters::pressed = 0;
  Counters::errorCheckPasses = false;
  // Marked as interfaces so that the types below can refer to them without being listed as
  // implementers themselves.
  Reflect<Quarn::IService>().AsInterface().Register();
  Reflect<Quarn::IValidator>().AsInterface().Register();
  Reflect<Quarn::IDebuggerCategory>().AsInterface().Register();
  Reflect<ISampleService>().AsInterface().Interface<Quarn::IService>().Register();
  Reflect<SampleService>().Interface<ISampleService>().Register();
  Reflect<ErrorCheck>().Interface<Quarn::IValidator>().Creatable().Register();
  Reflect<WarningCheck>().Interface<Quarn::IValidator>().Creatable().Register();
  Reflect<NoneCheck>().Interface<Quarn::IValidator>().Creatable().Register();
  Reflect<SampleServiceCheck>().Interface<Quarn::IValidator>().Creatable().Register();
  // Neither an interface nor creatable: it stands for an abstract class that the finder has to
  // leave out.
  Reflect<Quarn::DebuggerCategoryT<SampleCategory>>().Interface<Quarn::IDebuggerCategory>().Register();
  // Names only its direct base, so it is found as a category through the base's own entry above.
  // The other categories name IDebuggerCategory directly.
  Reflect<SampleCategory>().Interface<Quarn::DebuggerCategoryT<SampleCategory>>().Creatable().Register();
  Reflect<NeedsArgumentsCategory>().Interface<Quarn::IDebuggerCategory>().Register();
  Reflect<ThrowingCategory>().Interface<Quarn::IDebuggerCategory>().Creatable().Register();
  Reflect<HalfDrawnCategory>().Interface<Quarn::IDebuggerCategory>().Creatable().Register();
}

inline void RegisterSampleModule() { Platform::Reflection::TypeRegistry::RegisterModule("ConsoleSamples", RegisterSampleTypes); }

}  // namespace ConsoleSamples
