// The console's category base and row records.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/console/DebuggerCategoryT.h"

namespace ConsoleTests {

// Tests a category that overrides nothing, then the records that make up its rows. The empty class
// shows what the base alone provides: a title made from the class name and rows that stay empty
// until set. Shape and Square form a base and derived pair for checking which type and address an
// object row keeps. The last test drives an enum row by index, as a selection would.
class PlayerHUDDebugger : public Quarn::DebuggerCategoryT<PlayerHUDDebugger> {};

struct Shape {
  // The virtual destructor makes Shape polymorphic; without it typeid on a Shape reference would
  // give Shape even for a Square.
  virtual ~Shape() = default;
};
struct Square : Shape {
  int side = 2;
};

}  // namespace ConsoleTests

TOLPA_TYPE_NAME(ConsoleTests::PlayerHUDDebugger, "ConsoleTests", "PlayerHUDDebugger");

namespace {

using ConsoleTests::PlayerHUDDebugger;

TEST(DebuggerCategoryTest, TheTitleIsTheClassNameSplitIntoWordsAndTheRowsStartEmpty) {
  PlayerHUDDebugger category;
  // Asks through the const interface, the way code that knows only IDebuggerCategory would.
  const Quarn::IDebuggerCategory& asCategory = category;
  // A space goes before each capital after the first, so a run such as HUD comes apart into single
  // letters.
  EXPECT_EQ(asCategory.Name(), "Player H U D Debugger");
  EXPECT_TRUE(asCategory.Buttons().empty());
  EXPECT_TRUE(asCategory.Fields().empty());
  EXPECT_TRUE(asCategory.ObjectFields().empty());
  category.SetObjectFields({Quarn::DebuggerObjectField("square", std::make_shared<ConsoleTests::Square>())});
  ASSERT_EQ(asCategory.ObjectFields().size(), 1u);
  EXPECT_EQ(asCategory.ObjectFields()[0].Name, "square");
}

TEST(DebuggerCategoryTest, RecordsMadeWithoutArgumentsHoldNoValues) {
  EXPECT_FALSE(Quarn::DebuggerButton().Action);
  EXPECT_FALSE(Quarn::DebuggerField().Value);
  EXPECT_FALSE(Quarn::DebuggerObjectField().Value);
  // typeid(void) stands for the type of a row that has no object.
  EXPECT_EQ(Quarn::DebuggerObjectField().ValueType, typeid(void));
  EXPECT_EQ(Quarn::DebuggerField("Name", "value").Value, "value");
}

TEST(DebuggerCategoryTest, AnObjectRowKeepsTheObjectAsItsDynamicType) {
  auto square = std::make_shared<ConsoleTests::Square>();
  std::shared_ptr<ConsoleTests::Shape> shape = square;
  const Quarn::DebuggerObjectField field("shape", shape);
  EXPECT_EQ(field.ValueType, typeid(ConsoleTests::Square));
  EXPECT_EQ(field.Value.get(), static_cast<const void*>(square.get()));
  // The cast from an untyped pointer is valid only because the row stores the address of the
  // Square itself and reports that type in ValueType.
  EXPECT_EQ(static_cast<const ConsoleTests::Square*>(field.Value.get())->side, 2);
}

}  // namespace

#include "Quarn/console/DebuggerElementEnum.h"
#include "Quarn/console/EValidatorLevel.h"

namespace {

TEST(DebuggerCategoryTest, AnEnumRowListsTheValuesByNameAndSelectsTheOneGiven) {
  Quarn::DebuggerElementEnum row;
  row.Init(Quarn::EValidatorLevel::Warning);
  // Options follow the order of the enum's values, and OnValueChanged takes an index into this
  // list: 2 is Error.
  EXPECT_EQ(row.Options(), (std::vector<std::string>{"None", "Warning", "Error"}));
  EXPECT_EQ(row.SelectedName(), "Warning");
  row.OnValueChanged(2);
  EXPECT_EQ(row.SelectedName(), "Error");
  EXPECT_EQ(row.GetSelectedEnum<Quarn::EValidatorLevel>(), Quarn::EValidatorLevel::Error);
  row.OnValueChanged(7);  // out of range: the name shown stays, and no value is selected
  EXPECT_EQ(row.SelectedName(), "Error");
  EXPECT_EQ(row.GetSelectedEnum<Quarn::EValidatorLevel>(), std::nullopt);
}

}  // namespace
