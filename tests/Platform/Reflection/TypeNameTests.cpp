// Reflected type names are compile-time constants.
#include "Platform/Reflection/TypeName.h"

#include <gtest/gtest.h>

#include "ReflectionSample.h"

namespace {

using Platform::Reflection::BareNameOf;
using Platform::Reflection::FullNameOf;
using Platform::Reflection::NamespaceOf;
using Platform::Reflection::TypeName;

// These checks run in the compiler, so a wrong name stops the build. The full name joins namespace
// and bare name with a dot: "Sample" and "IGreeter" give "Sample.IGreeter".
static_assert(TypeName<Sample::IGreeter>::FULL == "Sample.IGreeter");
static_assert(TypeName<Sample::IGreeter>::BARE == "IGreeter");
static_assert(TypeName<Sample::IGreeter>::NAMESPACE == "Sample");
static_assert(FullNameOf<Sample::Deep::Settings>() == "Sample.Deep.Settings");
static_assert(BareNameOf<Sample::Deep::Settings>() == "Settings");
static_assert(NamespaceOf<Sample::Deep::Settings>() == "Sample.Deep");
// The name was declared for plain Sample::Greeter, and asking with const must reach that same
// name.
static_assert(FullNameOf<const Sample::Greeter>() == "Sample.Greeter");
static_assert(FullNameOf<GlobalThing>() == "GlobalThing");
// An empty namespace is valid and adds no leading dot to the full name.
static_assert(NamespaceOf<GlobalThing>().empty());

TEST(ReflectionTypeName, NamesAreUsableAtRunTimeToo) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {FullNameOf<Sample::ILoudGreeter>(), "Sample.ILoudGreeter"},
      {BareNameOf<Sample::ILoudGreeter>(), "ILoudGreeter"},
      {FullNameOf<GlobalThing>(), "GlobalThing"},
      {BareNameOf<GlobalThing>(), "GlobalThing"},
  };
  // string_view comparison is by content, not by address.
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

}  // namespace
