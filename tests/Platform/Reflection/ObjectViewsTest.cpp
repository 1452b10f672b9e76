// Views of values for object dumps: kinds, simple type names and texts, and records read through their
// JSON field lists, a polymorphic object by its registered dynamic type.
#include "Platform/Reflection/ObjectViews.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Reflection/TypeBuilder.h"
#include "Support/EngineTest.h"

namespace ViewSamples {

// Values 0 and 1 have names. The tests also cast 9 to this type to see how a value without a name
// is shown.
enum class Mood { Calm = 0, Loud = 1 };

struct Inner {
  int depth = 3;
};

// The defaults double as the expected values: "box", a nested record and a sequence whose second
// item is 2.
struct Record {
  std::string label = "box";
  Inner inner;
  std::vector<int> sizes{1, 2};
  int Twice() const { return 2; }
};

// The virtual destructor makes the type polymorphic, so the dynamic type can be found through a
// reference to the base. It gets no field list here, unlike Square.
struct Shape {
  virtual ~Shape() = default;
};
struct Square : Shape {
  int side = 4;
};

}  // namespace ViewSamples

// The source of the text "Loud". A value missing from this list is shown as its number.
TOLPA_ENUM_NAMES(ViewSamples::Mood, {ViewSamples::Mood::Calm, "Calm"}, {ViewSamples::Mood::Loud, "Loud"});
TOLPA_TYPE_NAME(ViewSamples::Square, "ViewSamples", "Square");

template <>
struct Platform::Json::Schema<ViewSamples::Inner> {
  static constexpr auto members = std::make_tuple(Field("depth", &ViewSamples::Inner::depth));
};
template <>
struct Platform::Json::Schema<ViewSamples::Record> {
  using T = ViewSamples::Record;
  // The order here is the order of the fields in a view. Twice is listed as a Property, so it is
  // part of the JSON schema but must not turn up in the view.
  static constexpr auto members = std::make_tuple(Field("label", &T::label), Field("inner", &T::inner),
                                                  Field("sizes", &T::sizes), Property("Twice", &T::Twice));
};
template <>
struct Platform::Json::Schema<ViewSamples::Square> {
  static constexpr auto members = std::make_tuple(Field("side", &ViewSamples::Square::side));
};

namespace {

using Kind = Platform::Reflection::ObjectView::Kind;
using Platform::Reflection::ObjectView;
using Platform::Reflection::View;

TEST(ObjectViewsTest, SimpleValuesCarryTheirTypesNameAndTheirText) {
  struct Case {
    ObjectView view;
    const char* typeName;
    const char* text;
    bool isString;
  };
  const std::string name = "abc";
  // Type names are the .NET ones without a namespace: int is Int32, float is Single. Texts differ
  // from JSON too: true becomes True, and the double 2.0 becomes 2 with no fraction. A char is not
  // flagged as a string, though its text looks like one.
  const std::vector<Case> cases = {
      {View(42), "Int32", "42", false},
      {View(std::int64_t{-7}), "Int64", "-7", false},
      {View(std::uint8_t{200}), "Byte", "200", false},
      {View(true), "Boolean", "True", false},
      {View(0.5f), "Single", "0.5", false},
      {View(2.0), "Double", "2", false},
      {View('x'), "Char", "x", false},
      {View(name), "String", "abc", true},
      {View(ViewSamples::Mood::Loud), "Mood", "Loud", false},
      {View(static_cast<ViewSamples::Mood>(9)), "Mood", "9", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.view.kind, Kind::Simple);
    EXPECT_EQ(c.view.typeName, c.typeName);
    EXPECT_EQ(c.view.text, c.text);
    EXPECT_EQ(c.view.isString, c.isString);
  }
}

TEST(ObjectViewsTest, EmptyHoldersAreNullAndFullOnesShowWhatTheyHold) {
  EXPECT_EQ(View(std::optional<int>()).kind, Kind::Null);
  EXPECT_EQ(View(std::shared_ptr<ViewSamples::Inner>()).kind, Kind::Null);
  // The cast is needed because a bare nullptr does not say which type it would point to.
  EXPECT_EQ(View(static_cast<const ViewSamples::Inner*>(nullptr)).kind, Kind::Null);
  // An optional that holds a value adds no layer of its own: the view is that of the 5 inside.
  EXPECT_EQ(View(std::optional<int>(5)).text, "5");
  auto inner = std::make_shared<ViewSamples::Inner>();
  const ObjectView held = View(inner);
  EXPECT_EQ(held.kind, Kind::Object);
  EXPECT_EQ(held.identity, inner.get());  // a pointer and the object it points to are one object
}

TEST(ObjectViewsTest, ARecordShowsItsJsonFieldsInOrderButNotItsProperties) {
  const ViewSamples::Record record;
  const ObjectView view = View(record);
  ASSERT_EQ(view.kind, Kind::Object);
  EXPECT_EQ(view.typeName, "Record");
  // Identity is the address of the viewed object itself, not of a copy, which is what lets two
  // views be recognized as showing the same object.
  EXPECT_EQ(view.identity, &record);
  // The member is a callable, so it is checked to be set before it is called on the next line. Its
  // result lists names with a read function for each, and calling read gives the view of that
  // field's value.
  ASSERT_TRUE(view.fields);
  const auto fields = view.fields();
  // The schema has four entries and the view three: the property is left out.
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_EQ(fields[0].name, "label");
  EXPECT_EQ(fields[0].read().text, "box");
  EXPECT_EQ(fields[1].read().typeName, "Inner");
  const ObjectView sizes = fields[2].read();
  ASSERT_EQ(sizes.kind, Kind::Sequence);
  ASSERT_EQ(sizes.items().size(), 2u);
  EXPECT_EQ(sizes.items()[1].text, "2");

  const std::map<int, std::string> map{{1, "one"}};
  const ObjectView dictionary = View(map);
  ASSERT_EQ(dictionary.kind, Kind::Dictionary);
  ASSERT_EQ(dictionary.entries().size(), 1u);
  // Each entry is a pair of views, so the integer key also appears as text.
  EXPECT_EQ(dictionary.entries()[0].first.text, "1");
  EXPECT_EQ(dictionary.entries()[0].second.text, "one");
}

class ObjectViewsRegistryTest : public TestSupport::EngineTest {};

TEST_F(ObjectViewsRegistryTest, AnObjectSeenThroughItsBaseShowsItsRegisteredDynamicType) {
  std::shared_ptr<ViewSamples::Shape> shape = std::make_shared<ViewSamples::Square>();
  // This check has to come before Register, since the same call gives another answer afterwards.
  // The object is a Square all along, but so far only its static type Shape can be named.
  EXPECT_EQ(View(*shape).typeName, "Shape");  // unknown to the registry: only what the base shows
  Platform::Reflection::Reflect<ViewSamples::Square>().Register();
  // The view is made anew from the same reference. Now that Square is registered, its name and its
  // own field list are used, and side is read with its value 4.
  const ObjectView view = View(*shape);
  EXPECT_EQ(view.typeName, "Square");
  ASSERT_TRUE(view.fields);
  ASSERT_EQ(view.fields().size(), 1u);
  EXPECT_EQ(view.fields()[0].read().text, "4");
}

}  // namespace
