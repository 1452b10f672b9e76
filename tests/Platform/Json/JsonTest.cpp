// The two JSON flavours, bounded parsing and the number forms.
#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"

namespace {

// Enumerators travel through JSON as their numbers: a default record writes "mood":0, and a text
// giving 2 means Angry. The values skip 1, so the number is not the enumerator's position.
enum class Mood { Calm = 0, Angry = 2 };

// Used both as a nested object and as a list element. The default count is 1, not 0, so a test can
// tell a count that was left alone from one that was zeroed.
struct Inner {
  int count = 1;
  std::vector<std::string> tags;
};

// Several defaults are non-zero so that a field the reader left alone differs from one it cleared.
// The struct must stay an aggregate: a test below builds it with a designated initializer, which a
// user-declared constructor would forbid.
struct Record {
  int level = 0;
  float ratio = 0.5f;
  double money = 0;
  bool sound = true;
  std::string name = "default";
  Mood mood = Mood::Calm;
  Inner inner;
  std::vector<Inner> list;
  // Has no storage behind it, so its value in the output can come only from a call: level 4 gives
  // 8.
  int Doubled() const { return level * 2; }
};

}  // namespace

// A specialization has to be declared in a namespace enclosing the template, so the unnamed
// namespace is closed before it and reopened after the schemas. It must also come before any code
// that would instantiate Schema<Inner>.
template <>
struct Platform::Json::Schema<Inner> {
  static constexpr auto members = std::make_tuple(Field("count", &Inner::count), Field("tags", &Inner::tags));
};

template <>
struct Platform::Json::Schema<Record> {
  // Tuple order is output order. The third argument of the first Field is the name the General
  // flavour uses, "Level", while FieldBased uses "level"; a Field without one goes by its first
  // name in both. The Property appears in General output only.
  static constexpr auto members =
      std::make_tuple(Field("level", &Record::level, "Level"), Field("ratio", &Record::ratio),
                      Field("money", &Record::money), Field("sound", &Record::sound), Field("name", &Record::name),
                      Field("mood", &Record::mood), Field("inner", &Record::inner), Field("list", &Record::list),
                      Property("Doubled", &Record::Doubled));
};

namespace {

using Platform::Json::Flavour;

// The opening of an object with `count` members "<prefix>0": 0, "<prefix>1": 1, ..., and a comma after each.
std::string ManyMembers(const char* prefix, int count) {
  // The object is left open after a comma, so the caller must append at least one more member and
  // the closing brace. With prefix "k" and count 2 the result is {"k0":0,"k1":1, and with count 0
  // it is just the brace.
  std::string text = "{";
  for (int i = 0; i < count; ++i) text += "\"" + std::string(prefix) + std::to_string(i) + "\":" + std::to_string(i) + ",";
  return text;
}

TEST(JsonTest, FieldBasedWritesFieldsInOrderUnderTheirNames) {
  Record record;
  record.level = 3;
  // The expected text is 0.1, the short form of the float. Widened to double before printing, the
  // same value would show as 0.10000000149011612.
  record.ratio = 0.1f;
  record.list = {{2, {"a"}}};
  // Comparing the whole text also pins what is absent: there is no white space and no "Doubled". A
  // whole double keeps its fraction, 0.0, and an empty list is written as [].
  EXPECT_EQ(Platform::Json::ToJson(record, Flavour::FieldBased),
            R"({"level":3,"ratio":0.1,"money":0.0,"sound":true,"name":"default","mood":0,)"
            R"("inner":{"count":1,"tags":[]},"list":[{"count":2,"tags":["a"]}]})");
}

TEST(JsonTest, GeneralWritesJsonNamesThenProperties) {
  Record record;
  record.level = 4;
  auto text = Platform::Json::ToJson(record, Flavour::General);
  // The opening brace, the quoted name, the colon and the digit make exactly ten characters, so
  // this proves that Level comes first.
  EXPECT_EQ(text.substr(0, 10), R"({"Level":4)");
  // The closing brace belongs to the searched text, which shows that the property follows the last
  // field and ends the object.
  EXPECT_NE(text.find(R"("list":[],"Doubled":8})"), std::string::npos) << text;
}

TEST(JsonTest, ReadingKeepsMissingFieldsAndIgnoresUnknownKeys) {
  Record record;
  // A value other than the default, so a reader that reset missing fields to "default" would be
  // caught.
  record.name = "kept";
  ASSERT_TRUE(Platform::Json::FromJson(R"({"level":7,"unknown":[1,2],"inner":{"tags":["x"]}})", record,
                                       Flavour::FieldBased));
  EXPECT_EQ(record.level, 7);
  EXPECT_EQ(record.name, "kept");
  // The inner object is present but lacks count. Merging therefore works at every level reached
  // here: tags is replaced while count keeps its 1.
  EXPECT_EQ(record.inner.count, 1);
  EXPECT_EQ(record.inner.tags, std::vector<std::string>{"x"});
}

TEST(JsonTest, NameMatching) {
  struct Case {
    const char* text;
    Flavour flavour;
    int expected;
  };
  // An expected 0 means that the name did not match and level kept its default; the read itself
  // still succeeds, as for any unknown key. In the last row the exact name wins although it comes
  // second in the text.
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
  // There is no conversion between kinds: a quoted 3 is no integer, 1 is no bool and 1.5 is not
  // cut to 1. 99999999999 is an integer but does not fit an int, and the last text is no object at
  // all.
  const char* bad[] = {R"({"level":"3"})", R"({"sound":1})", R"({"name":5})", R"({"level":1.5})",
                       R"({"list":{}})", R"({"level":99999999999})", R"([1])"};
  for (const char* text : bad) {
    Record record;
    // Neither the default 0 nor a number in the texts, so both a reset and a partial write would
    // show.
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
  // Must be set before the read. It turns a field of the wrong type from a failure into an entry
  // in problems, and the read goes on with the next field.
  report.lenient = true;
  EXPECT_TRUE(Platform::Json::ReadValue(*json, record, Flavour::FieldBased, report));
  EXPECT_EQ(record.level, 0);
  EXPECT_EQ(record.name, "ok");
  EXPECT_EQ(record.inner.tags, std::vector<std::string>{"t"});
  ASSERT_EQ(report.problems.size(), 2u);
  EXPECT_EQ(report.problems[0], "level: expected an integer, got a string");
  // A problem in a nested record carries the path to it, joined with dots. The bad count does not
  // cost inner its tags, which were read above.
  EXPECT_EQ(report.problems[1], "inner.count: expected an integer, got a string");
}

TEST(JsonTest, NonFiniteNumbersRoundTripAsStrings) {
  Record record;
  record.money = std::numeric_limits<double>::quiet_NaN();
  record.ratio = -std::numeric_limits<float>::infinity();
  auto text = Platform::Json::ToJson(record, Flavour::FieldBased);
  // JSON has no number form for these values, so they are written as quoted words, and a
  // floating-point field accepts those words when read.
  EXPECT_NE(text.find(R"("ratio":"-Infinity","money":"NaN")"), std::string::npos) << text;
  Record back;
  ASSERT_TRUE(Platform::Json::FromJson(text, back, Flavour::FieldBased));
  // NaN compares unequal to itself, so an equality check would fail even after a correct round
  // trip.
  EXPECT_TRUE(std::isnan(back.money));
  EXPECT_TRUE(std::isinf(back.ratio) && back.ratio < 0);
}

TEST(JsonTest, ParseLimits) {
  std::string error;
  EXPECT_FALSE(Platform::Json::Parse("{", &error));
  EXPECT_FALSE(error.empty());
  // The brackets balance, so the text is well formed and depth alone can be the ground for
  // refusing it. The same text passes below once the limit is raised to 200.
  std::string deep(100, '[');
  deep += std::string(100, ']');
  EXPECT_FALSE(Platform::Json::Parse(deep, &error));
  EXPECT_NE(error.find("deeper"), std::string::npos);
  EXPECT_TRUE(Platform::Json::Parse(deep, nullptr, {1u << 20, 200}));
  // The first limit is on the length of the text, the second on depth. This is a valid document of
  // 101 characters, 100 of them spaces, and it is refused because 101 exceeds 10.
  EXPECT_FALSE(Platform::Json::Parse(std::string(100, ' ') + "1", &error, {10, 64}));
  // The byte 0xFF cannot occur in UTF-8. Dump writes the replacement character U+FFFD, the bytes
  // EF BF BD, in its place, where nlohmann's dump throws by default.
  EXPECT_EQ(Platform::Json::Dump(Platform::Json::Value(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
}

// The reader takes and refuses what nlohmann's parser does and builds the same document, number kinds and all.
// Texts the reader must take or refuse as nlohmann's parser does, long strings with escapes among them.
const std::vector<std::string>& ReaderCases() {
  // Built once, on the first call, and returned by reference, so both tests that loop over it
  // share one list.
  static const std::vector<std::string> cases = [] {
    // No expected outcome stands beside the texts, because nlohmann's parser decides it when the
    // test runs. Many come in pairs around a border: 18446744073709551615 is the largest unsigned
    // 64-bit integer, and the number after it no longer fits one.
    std::vector<std::string> texts = {
      // numbers
      "0", "-0", "7", "-7", "1.5", "-0.25", "1e3", "1E+3", "2e-3", "1.5e300", "-1e-400", "1e400", "-1e400",
      "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
      "123456789012345678901234567890", "01", "1.", ".5", "-", "+1", "1e", "1e+", "0x10", "1.2.3", "--1", "Infinity",
      "NaN",
      // strings
      R"("")", R"("plain")", R"("esc \" \\ \/ \b \f \n \r \t")", R"("\u00e9\u20ac\ud83d\ude00")", R"("\u0000")",
      R"("\ud800")", R"("\udc00")", R"("\ud800\u0041")", R"("\x")", R"("\u12")", R"("\u12g4")", "\"caf\xc3\xa9\"",
      "\"\xf0\x9f\x98\x80\"", "\"\xc0\x80\"", "\"\xed\xa0\x80\"", "\"\xf5\x80\x80\x80\"", "\"\xe2\x82\"", "\"\xff\"",
      "\"tab\there\"", "\"line\nbreak\"", "\"\x7f\"", R"("unterminated)",
      // literals, space and structure
      "true", "false", "null", "tru", "nul", "nulls", " \t\r\n[ 1 , 2 ]\n ", "\xEF\xBB\xBF{\"bom\":1}", "", "   ",
      "[]", "{}", "[[]]", R"({"a":{}})", "[1,]", "[,1]", "[1 2]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", R"({"a":1 "b":2})",
      R"({"a":1}x)", "[1]]", "{", "[", R"({"a":[1,{"b":[true,null]}],"c":"d"})", R"({"k":1,"k":2,"j":3,"k":4})",
      R"({"":1})", "1 2", "[1e5, -3, 4.0, 9007199254740993]"};
    std::string mixed;
    for (int i = 0; i < 2000; ++i) mixed += i % 7 == 0 ? "\\u00e9 \\ud83d\\ude00 caf\xc3\xa9" : "plain \\\"q\\\" \\\\ \\n";
    texts.push_back("\"" + mixed + "\"");
    // The second string ends in an escaped backslash, so the quote after it does close the string.
    // A scanner that looked back one character only would take that quote for an escaped one.
    texts.push_back("[\"" + mixed + "\",\"" + mixed + "\\\\\"]");
    texts.push_back("\"" + mixed);               // never closed
    texts.push_back("\"" + mixed + "\\x\"");  // a bad escape at its end
    texts.push_back("\"" + mixed + "\x01\"");  // a raw control character
    texts.push_back("\"" + mixed + "\\\"");   // the last quote escaped
    return texts;
  }();
  return cases;
}

TEST(JsonTest, TheReaderAgreesWithNlohmannsParser) {
  for (const std::string& text : ReaderCases()) {
    SCOPED_TRACE(text.substr(0, 80));
    std::optional<Platform::Json::Value> theirs;
    try {
      // This parser reports a refusal by throwing, whether for bad syntax or for a number out of
      // range. Catching the common base leaves the optional empty in either case.
      theirs = Platform::Json::Value::parse(text);
    } catch (const nlohmann::json::exception&) {
    }
    std::string error;
    const auto ours = Platform::Json::Parse(text, &error);
    // Has to be an ASSERT: the code below dereferences both optionals and relies on their
    // agreeing.
    ASSERT_EQ(ours.has_value(), theirs.has_value()) << error;
    if (!ours) {
      EXPECT_NE(error.find("syntax error at line"), std::string::npos) << error;
      continue;
    }
    // The dump covers contents and member order, but a signed and an unsigned 7 print alike, so
    // the kind of the outermost value is compared as well.
    EXPECT_EQ(ours->dump(), theirs->dump());
    EXPECT_EQ(ours->type(), theirs->type());
  }
  std::string error;
  EXPECT_FALSE(Platform::Json::Parse("{\n  \"a\": tru\n}", &error));
  // Line and column count from 1. On the second line two spaces, the quoted name, the colon and a
  // space fill columns 1 to 7, so the error points at the start of the broken word, not at its
  // end.
  EXPECT_EQ(error, "syntax error at line 2, column 8: unexpected \"t\"");
}

// The cursor scans as the reader does: it takes what the reader takes, as the same document, and stops at
// whatever the reader refuses, the depth limit too.
TEST(JsonTest, TheCursorTakesAndRefusesWhatTheReaderDoes) {
  using Platform::Json::Reader::Cursor;
  for (const std::string& text : ReaderCases()) {
    SCOPED_TRACE(text.substr(0, 80));
    const auto parsed = Platform::Json::Parse(text);
    Cursor taking(text, 64);
    Platform::Json::Value taken;
    // Take reads a single value and Finish demands that nothing but white space follows. Without
    // Finish a text such as "1 2" would pass.
    const bool took = taking.Take(taken) && taking.Finish();
    ASSERT_EQ(took, parsed.has_value());
    if (took) EXPECT_EQ(taken.dump(), parsed->dump());
    // A new cursor, since the first has already moved through the text. Skipping must be as strict
    // as taking, although it builds nothing.
    Cursor skipping(text, 64);
    EXPECT_EQ(skipping.Skip() && skipping.Finish(), parsed.has_value());
    EXPECT_EQ(skipping.Stopped(), !parsed.has_value());
  }
  // Each text nests three containers, so a limit of 2 refuses it and a limit of 3 takes it,
  // whatever the mix of arrays and objects.
  for (const char* deep : {"[[[1]]]", R"({"a":{"b":{"c":1}}})", R"({"a":[{"b":1}]})"}) {
    SCOPED_TRACE(deep);
    Cursor shallow(deep, 2), enough(deep, 3);
    EXPECT_FALSE(shallow.Skip());
    EXPECT_TRUE(enough.Skip() && enough.Finish());
    Cursor stepping(deep, 2);
    Platform::Json::Value inner;
    ASSERT_EQ(stepping.Next(), deep[0]);
    // Entering comes first, then a step to the first element, or for an object to its first key;
    // only then can the inner value be taken.
    ASSERT_TRUE(deep[0] == '[' ? stepping.EnterArray() && stepping.NextElement() : stepping.EnterObject());
    std::string_view key;
    if (deep[0] == '{') ASSERT_TRUE(stepping.NextMember(key));
    EXPECT_FALSE(stepping.Take(inner)) << "one level is open, so two more are too deep";
  }
}

// A record read straight from its text ends as the read of its document ends: the same fields, the same
// problems in the same order. Where only the document read can say (a field given twice, a text that is not
// an object, a strict read that fails) the text read declines, a strict one leaving the record as it was.
TEST(JsonTest, ARecordReadFromItsTextEndsAsTheReadOfItsDocument) {
  struct Case {
    const char* text;
    bool declines;  // in both reads
  };
  const Case cases[] = {
      {R"({"level":7,"unknown":[1,{"a":[2,"\u00e9"]}],"inner":{"tags":["x"]}})", false},
      {R"({ "name" : "caf\u00e9 \"q\" \\" , "sound" : false , "mood" : 2 })", false},
      {R"({"level":"x","name":"ok","inner":{"count":"no","tags":["t"]}})", false},
      {R"({"name":5,"inner":{"tags":[1]},"level":"x"})", false},  // problems noted out of the fields' order
      {R"({"list":[{"count":1},{"count":"bad"},{"count":3}]})", false},
      {R"({"list":[{"count":1},"nope",{"count":3}]})", false},
      {R"({"inner":null,"name":null,"list":null,"level":null})", false},
      {R"({"ratio":1e39,"money":"Infinity","level":-3,"sound":0})", false},
      {R"({"level":99999999999,"inner":{"count":18446744073709551616}})", false},
      {R"({"level":0,"Level":4,"Doubled":5,"ratio":0.25,"money":-0.0})", false},
      {R"({"level":12345678901234567890,"list":[{"count":100000000000000000}]})", false},
      {R"({"list":[{"count":007}]})", true},
      {R"({"level":1,"level":2})", true},
      {R"({"inner":{"count":1,"count":"x"}})", true},
      {R"([{"level":1}])", true},
      {R"(null)", true},
      {R"({"level":1)", true},
      {R"({"level":1} x)", true},
      {R"({"level":tru})", true},
      {R"({"unknown":[[[[[[[[[[1]]]]]]]]]]})", true},
  };
  for (const Case& c : cases) {
    for (const bool lenient : {true, false}) {
      SCOPED_TRACE(std::string(c.text) + (lenient ? " (lenient)" : " (strict)"));
      Record fromText, fromDocument;
      fromText.name = fromDocument.name = "before";
      Platform::Json::ReadReport textReport, documentReport;
      textReport.lenient = documentReport.lenient = lenient;
      // Eight levels are allowed. The ten brackets in the last row, inside their object, make
      // eleven, which is too deep even though the member holding them is unknown.
      const Platform::Json::Limits limits{1u << 20, 8};
      const auto read = Platform::Json::ReadText(c.text, fromText, Flavour::FieldBased, textReport, limits);
      const auto json = Platform::Json::Parse(c.text, nullptr, limits);
      // A failed parse ends the expression before the dereference and counts as a failed document
      // read.
      const bool documentRead = json && Platform::Json::ReadValue(*json, fromDocument, Flavour::FieldBased, documentReport);
      // A row marked as declining does so in both modes. The others decline only when strict, and
      // then only if the document read failed too.
      if (c.declines || (!lenient && !documentRead)) {
        EXPECT_FALSE(read.has_value());
        // Declining leaves the report empty, so a caller can go on to the document read without
        // noting a problem twice.
        EXPECT_TRUE(textReport.problems.empty());
        if (!lenient) EXPECT_EQ(Platform::Json::ToJson(fromText, Flavour::FieldBased), Platform::Json::ToJson(Record{.name = "before"}, Flavour::FieldBased));
        continue;
      }
      ASSERT_TRUE(read.has_value());
      // The result has two layers: an empty optional means the text read declined, while a bool
      // inside it is the outcome of the read itself.
      EXPECT_EQ(*read, documentRead);
      EXPECT_EQ(Platform::Json::ToJson(fromText, Flavour::FieldBased), Platform::Json::ToJson(fromDocument, Flavour::FieldBased));
      EXPECT_EQ(textReport.problems, documentReport.problems);
    }
  }
  Record general;
  Platform::Json::ReadReport report;
  // The text is valid and names the field exactly, yet the read declines: here the General flavour
  // has no direct path from text to record.
  EXPECT_FALSE(Platform::Json::ReadText(R"({"Level":1})", general, Flavour::General, report).has_value());
}

TEST(JsonTest, TheDepthLimitCountsNestedContainersWhereverTheyAre) {
  // Depth counts containers, not the number inside them: depth 2 with square brackets gives [[1]].
  const auto nested = [](int depth, const char* open, const char* close) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  EXPECT_TRUE(Platform::Json::Parse(nested(8, "[", "]"), nullptr, {1u << 20, 8}));
  EXPECT_FALSE(Platform::Json::Parse(nested(9, "[", "]"), nullptr, {1u << 20, 8}));
  EXPECT_TRUE(Platform::Json::Parse(nested(8, R"({"a":)", "}"), nullptr, {1u << 20, 8}));
  std::string error;
  EXPECT_FALSE(Platform::Json::Parse(nested(9, R"({"a":)", "}"), &error, {1u << 20, 8}));
  EXPECT_EQ(error, "JSON nesting deeper than 8");
  // A deep branch late in a long array counts as deep as one at the start.
  std::string late = "[";
  // Five thousand siblings add length but no depth. The outer array counts as one level, so under
  // a limit of 9 a branch of 8 fits and one of 9 does not.
  for (int i = 0; i < 5000; ++i) late += "0,";
  EXPECT_TRUE(Platform::Json::Parse(late + nested(8, "[", "]") + "]", nullptr, {1u << 20, 9}));
  EXPECT_FALSE(Platform::Json::Parse(late + nested(9, "[", "]") + "]", nullptr, {1u << 20, 9}));
}

// What the parser builds: every member in its order; a repeated key keeps its first place and takes the
// last value (in small objects and in indexed large ones alike).
TEST(JsonTest, ObjectsKeepTheirOrderAndARepeatedKeyTakesItsLastValueInPlace) {
  for (const int size : {3, 40000}) {
    SCOPED_TRACE(size);
    const std::string text = ManyMembers("k", size) + R"("k1":"again","tail":[{"a":1,"a":2}]})";
    const auto json = Platform::Json::Parse(text);
    ASSERT_TRUE(json);
    // The text adds two members to the generated ones, but the repeated k1 makes no new entry.
    // Size 3 gives k0, k1, k2 and tail, which is 4.
    ASSERT_EQ(json->size(), static_cast<std::size_t>(size) + 1);
    auto it = json->begin();
    EXPECT_EQ(it.key(), "k0");
    EXPECT_EQ((++it).key(), "k1");
    EXPECT_EQ(it.value(), "again");
    EXPECT_EQ((*json)["k2"], 2);
    EXPECT_EQ((*json)["k" + std::to_string(size - 1)], size - 1);
    EXPECT_EQ((*json)["tail"].dump(), R"([{"a":2}])");
    EXPECT_EQ(json->rbegin().key(), "tail");
  }
}

// A record among many unknown members still finds its fields, by exact name first, then without regard to
// case in the general flavour.
TEST(JsonTest, FieldsAreFoundAmongManyMembers) {
  for (const int extra : {2, 40000}) {
    SCOPED_TRACE(extra);
    // Both LEVEL and level match Level when case is ignored, so General takes the earlier one, 5.
    // FieldBased needs the exact spelling: it takes 6, and it passes over NAME.
    const std::string text = ManyMembers("u", extra) + R"("LEVEL":5,"level":6,"NAME":"upper","Ratio":0.25})";
    Record general, fieldBased;
    ASSERT_TRUE(Platform::Json::FromJson(text, general, Flavour::General));
    EXPECT_EQ(general.level, 5) << "the exact JSON name Level is absent: the first case-blind match";
    EXPECT_EQ(general.name, "upper");
    EXPECT_EQ(general.ratio, 0.25f);
    ASSERT_TRUE(Platform::Json::FromJson(text, fieldBased, Flavour::FieldBased));
    EXPECT_EQ(fieldBased.level, 6);
    EXPECT_EQ(fieldBased.name, "default");
  }
}

TEST(JsonTest, AFloatFieldOutOfRangeFailsTheRead) {
  Record record;
  std::string error;
  // 1e39 fits a double but exceeds the largest float, about 3.4e38. Narrowed without a check it
  // could end up as infinity; instead the read fails and ratio keeps its 0.5.
  EXPECT_FALSE(Platform::Json::FromJson(R"({"ratio":1e39})", record, Flavour::FieldBased, &error));
  EXPECT_EQ(error, "ratio: number out of the range of a float");
  EXPECT_EQ(record.ratio, 0.5f);
  // The border from the other side: the largest float is accepted, and 1e39 is fine for a field
  // that is a double.
  ASSERT_TRUE(Platform::Json::FromJson(R"({"ratio":3.4028235e38,"money":1e39})", record, Flavour::FieldBased));
  EXPECT_EQ(record.ratio, std::numeric_limits<float>::max());
  EXPECT_EQ(record.money, 1e39);
}

// The parser's message quotes the text where it stopped; outside text may be any bytes, the message is ASCII.
TEST(JsonTest, AParseErrorIsPlainAscii) {
  std::string error;
  EXPECT_FALSE(Platform::Json::Parse("{\"a\": \xff\xfe\x1b[2J}", &error));
  ASSERT_FALSE(error.empty());
  // Where char is signed, a byte such as 0xFF is negative and fails the lower bound. The casts
  // make a failure print the byte's number rather than the raw character.
  for (char c : error) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << static_cast<int>(static_cast<unsigned char>(c));
  EXPECT_NE(error.find("\\xFF"), std::string::npos) << error;
}

}  // namespace
