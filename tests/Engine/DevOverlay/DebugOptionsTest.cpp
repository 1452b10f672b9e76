// The debug options package: order, what each kind of option does, refusals, and its panel.
#include "Engine/DevOverlay/DebugOptions.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Engine/DevOverlay/DevPanels.h"

namespace {

using Engine::DebugOption;
using Engine::DebugOptions;
using Platform::LogKind;

// Options are added to the static DebugOptions registry, then listed, run, read and set by name,
// just as its panel would do it. Refusals come back as false or an empty optional, and some are
// logged too, so the tests check both the results and the log. No overlay is started here; the
// panel is checked only for being registered and for its visibility.
class DebugOptionsTest : public TestSupport::EngineTest {};

// Joins category and name in the registry's own order, so one comparison covers both the grouping
// and the order within a group.
std::vector<std::string> Names() {
  std::vector<std::string> names;
  for (const DebugOption* option : DebugOptions::Options()) names.push_back(option->category + "/" + option->name);
  return names;
}

TEST_F(DebugOptionsTest, OptionsAreOrderedByCategoryAsFirstAddedThenPriorityThenAsAdded) {
  DebugOptions::AddOption(DebugOption::Action("b", "Level", [] {}));
  DebugOptions::AddOption(DebugOption::Action("a", "Debug", [] {}));
  // The priority of -1 puts c ahead of b and d, which share the default and stay as added.
  DebugOptions::AddOption(DebugOption::Action("c", "Level", [] {}, -1));
  DebugOptions::AddOption(DebugOption::Action("d", "Level", [] {}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Level/c", "Level/b", "Level/d", "Debug/a"}));
  // Names must be unique across all categories, so "a" is refused under "Other" because "Debug"
  // has one.
  EXPECT_FALSE(DebugOptions::AddOption(DebugOption::Action("a", "Other", [] {})));
  EXPECT_TRUE(log.Has(LogKind::Error, "an option needs a name of its own ('a')"));
  // A category's place follows its earliest remaining option. Without b, the order of adding is a,
  // c, d, so "Debug" moves ahead of "Level".
  DebugOptions::RemoveOption("b");  // "Debug" now has the first option of those left
  EXPECT_EQ(Names(), (std::vector<std::string>{"Debug/a", "Level/c", "Level/d"}));
}

TEST_F(DebugOptionsTest, EachKindDoesWhatThePanelWould) {
  int presses = 0;
  int value = 3;
  DebugOptions::AddOption(DebugOption::Action("Press", "Debug", [&] { ++presses; }));
  DebugOptions::AddOption(DebugOption::Text("Id", "Info", [] { return std::string("abc"); }));
  // The setter doubles its input, so -4 stored as -8 proves that the setter ran and the number was
  // not written directly.
  DebugOptions::AddOption(DebugOption::Integer("Level", "Level", [&] { return value; }, [&](int v) { value = v * 2; }));
  DebugOptions::AddOption(DebugOption::Action("Broken", "Debug", [] { throw std::runtime_error("no level"); }));
  EXPECT_TRUE(DebugOptions::Invoke("Press"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(DebugOptions::TextOf("Id"), "abc");
  EXPECT_EQ(DebugOptions::ValueOf("Level"), 3);
  EXPECT_TRUE(DebugOptions::SetValue("Level", -4));
  EXPECT_EQ(value, -8);
  // The wrong kind or an unknown name does nothing.
  EXPECT_FALSE(DebugOptions::Invoke("Id"));
  // An action has no value to set, so the call is refused.
  EXPECT_FALSE(DebugOptions::SetValue("Press", 1));
  EXPECT_EQ(DebugOptions::TextOf("Nope"), std::nullopt);
  // True means that the option was found and run, even though its action threw.
  EXPECT_TRUE(DebugOptions::Invoke("Broken"));  // logged, not thrown
  EXPECT_TRUE(log.Has(LogKind::Exception, "Debug option 'Broken': no level"));
}

TEST_F(DebugOptionsTest, ThePanelIsTheOverlaysAndHiddenUntilShown) {
  DebugOptions::AddOption(DebugOption::Action("Press", "Debug", [] {}));
  // Adding an option is enough for the panel to be there, but it must not open by itself.
  EXPECT_TRUE(Engine::DevPanels::Exists(DebugOptions::PANEL_NAME));
  EXPECT_FALSE(DebugOptions::IsShown());
  DebugOptions::Show();
  EXPECT_TRUE(DebugOptions::IsShown());
  DebugOptions::Hide();
  EXPECT_FALSE(DebugOptions::IsShown());
}

}  // namespace
