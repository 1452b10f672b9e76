// The two JSON flavours, bounded parsing and the number forms.
#include <cmath>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"

namespace {

enum class Mood { Calm = 0, Angry = 2 };

struct Inner {
  int count = 1;
  std::vector<std::string> tags;
};

struct Record {
  int level = 0;
  float ratio = 0.5f;
  double money = 0;
  bool sound = true;
  std::string name = "default";
  Mood mood = Mood::Calm;
  Inner inner;
  std::vector<Inner> list;
  int Doubled() const { return level * 2; }
};

}  // namespace

template <>
struct Platform::Json::Schema<Inner> {
  static constexpr auto members = std::make_tuple(Field("count", &Inner::count), Field("tags", &Inner::tags));
};

template <>
struct Platform::Json::Schema<Record> {
  static constexpr auto members =
      std::make_tuple(Field("level", &Record::level, "Level"), Field("ratio", &Record::ratio),
                      Field("money", &Record::money), Field("sound", &Record::sound), Field("name", &Record::name),
                      Field("mood", &Record::mood), Field("inner", &Record::inner), Field("list", &Record::list),
                      Property("Doubled", &Record::Doubled));
};

namespace {

using Platform::Json::Flavour;

TEST(JsonTest, FieldBasedWritesFieldsInOrderUnderTheirNames) {
  Record record;
  record.level = 3;
  record.ratio = 0.1f;
  record.list = {{2, {"a"}}};
  EXPECT_EQ(Platform::Json::ToJson(record, Flavour::FieldBased),
            R"({"level":3,"ratio":0.1,"money":0.0,"sound":true,"name":"default","mood":0,)"
            R"("inner":{"count":1,"tags":[]},"list":[{"count":2,"tags":["a"]}]})");
}

TEST(JsonTest, GeneralWritesJsonNamesThenProperties) {
  Record record;
  record.level = 4;
  auto text = Platform::Json::ToJson(record, Flavour::General);
  EXPECT_EQ(text.substr(0, 10), R"({"Level":4)");
  EXPECT_NE(text.find(R"("list":[],"Doubled":8})"), std::string::npos) << text;
}

TEST(JsonTest, ReadingKeepsMissingFieldsAndIgnoresUnknownKeys) {
  Record record;
  record.name = "kept";
  ASSERT_TRUE(Platform::Json::FromJson(R"({"level":7,"unknown":[1,2],"inner":{"tags":["x"]}})", record,
                                       Flavour::FieldBased));
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.name, "kept");
  EXPECT_EQ(record.inner.count, 1);
  EXPECT_EQ(record.inner.tags, std::vector<std::string>{"x"});
}

TEST(JsonTest, NameMatching) {
  struct Case {
    const char* text;
    Flavour flavour;
    int expected;
  };
  const Case cases[] = {
      {R"({"level":1})", Flavour::FieldBased, 1},  {R"({"Level":1})", Flavour::FieldBased, 0},
      {R"({"Level":2})", Flavour::General, 2},     {R"({"LEVEL":3})", Flavour::General, 3},
      {R"({"level":5,"Level":4})", Flavour::General, 4},  // the exact name wins
  };
  for (const auto& c : cases) {
    Record record;
    ASSERT_TRUE(Platform::Json::FromJson(c.text, record, c.flavour)) << c.text;
    EXPECT_EQ(record.level, c.expected) << c.text;
  }
}

TEST(JsonTest, WrongTypeFailsTheReadAndLeavesTheObject) {
  const char* bad[] = {R"({"level":"3"})", R"({"sound":1})", R"({"name":5})", R"({"level":1.5})",
                       R"({"list":{}})", R"({"level":99999999999})", R"([1])"};
  for (const char* text : bad) {
    Record record;
    record.level = 9;
    std::string error;
    EXPECT_FALSE(Platform::Json::FromJson(text, record, Flavour::FieldBased, &error)) << text;
    EXPECT_EQ(record.level, 9) << text;
    EXPECT_FALSE(error.empty());
  }
}

TEST(JsonTest, LenientReadSkipsOnlyTheBadField) {
  Record record;
  auto json = Platform::Json::Parse(R"({"level":"x","name":"ok","inner":{"count":"no","tags":["t"]}})");
  ASSERT_TRUE(json);
  Platform::Json::ReadReport report;
  report.lenient = true;
  EXPECT_TRUE(Platform::Json::ReadValue(*json, record, Flavour::FieldBased, report));
  EXPECT_EQ(record.level, 0);
  EXPECT_EQ(record.name, "ok");
  EXPECT_EQ(record.inner.tags, std::vector<std::string>{"t"});
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_EQ(report.problems[0], "level: expected an integer, got a string");
  EXPECT_EQ(report.problems[1], "inner.count: expected an integer, got a string");
}

TEST(JsonTest, NonFiniteNumbersRoundTripAsStrings) {
  Record record;
  record.money = std::numeric_limits<double>::quiet_NaN();
  record.ratio = -std::numeric_limits<float>::infinity();
  auto text = Platform::Json::ToJson(record, Flavour::FieldBased);
  EXPECT_NE(text.find(R"("ratio":"-Infinity","money":"NaN")"), std::string::npos) << text;
  Record back;
  ASSERT_TRUE(Platform::Json::FromJson(text, back, Flavour::FieldBased));
  EXPECT_TRUE(std::isnan(back.money));
  EXPECT_TRUE(std::isinf(back.ratio) && back.ratio < 0);
}

TEST(JsonTest, ParseLimits) {
  std::string error;
  EXPECT_FALSE(Platform::Json::Parse("{", &error));
  EXPECT_FALSE(error.empty());
  std::string deep(100, '[');
  deep += std::string(100, ']');
  EXPECT_FALSE(Platform::Json::Parse(deep, &error));
  EXPECT_NE(error.find("deeper"), std::string::npos);
  EXPECT_TRUE(Platform::Json::Parse(deep, nullptr, {1u << 20, 200}));
  EXPECT_FALSE(Platform::Json::Parse(std::string(100, ' ') + "1", &error, {10, 64}));
  EXPECT_EQ(Platform::Json::Dump(Platform::Json::Value(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

}  // namespace
