// The JSON-lines record of reports: numbered lines in order, numbering resumed across runs, write failures survived.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Json/Json.h"
#include "Platform/Sdk/JsonLinesLog.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using Platform::LogKind;
using Platform::Json::Value;
using Platform::Sdk::JsonLinesLog;
using StorageTests::ReadBytes;
using StorageTests::TempFolder;
using StorageTests::WriteBytes;

// Appends reports to a JSON-lines file and compares the text on disk, since that text is what
// later runs go on from. `Append` puts the sequence number and the kind in front of the caller's
// fields. A new writer finds its next number from the end of the existing file, so several tests
// prepare the file, or close a first writer, before they open the one under test. The fixture
// supplies the folder as a callable.
constexpr const char* FILE = "analytics.jsonl";

class JsonLinesLogFile : public TestSupport::EngineTest {
 protected:
  // The callable refers to the fixture through `this`, so a writer that holds it must not outlive
  // the test.
  std::function<std::filesystem::path()> Folder() const {
    return [this] { return folder.Path(); };
  }
  std::string Text() const { return ReadBytes(folder / FILE); }

  TempFolder folder;
};

Value Fields(const char* name) {
  Value fields = Value::object();
  fields["name"] = name;
  return fields;
}

TEST_F(JsonLinesLogFile, WritesOneNumberedObjectALineInOrder) {
  JsonLinesLog writer(Folder(), FILE, "Analytics log");
  writer.Append("event", Fields("first"));
  // Each line is on disk at once, before the writer goes.
  EXPECT_EQ(Text(), "{\"seq\":1,\"kind\":\"event\",\"name\":\"first\"}\n");
  writer.Append("user_id", Value::object());
  EXPECT_EQ(Text(),
            "{\"seq\":1,\"kind\":\"event\",\"name\":\"first\"}\n"
            "{\"seq\":2,\"kind\":\"user_id\"}\n");
  EXPECT_EQ(writer.LastSequence(), 2);
}

// The first writer is destroyed at the end of its block after writing 1 and 2; the second has only
// the file to learn from and goes on with 3.
TEST_F(JsonLinesLogFile, NumberingGoesOnFromTheLastNumberedLineOfTheFile) {
  { JsonLinesLog first(Folder(), FILE, "Analytics log"); first.Append("event", Fields("a")); first.Append("event", Fields("b")); }
  JsonLinesLog second(Folder(), FILE, "Analytics log");
  second.Append("event", Fields("c"));
  EXPECT_EQ(second.LastSequence(), 3);
  EXPECT_NE(Text().find("{\"seq\":3,\"kind\":\"event\",\"name\":\"c\"}\n"), std::string::npos);
}

TEST_F(JsonLinesLogFile, ALineCutShortByACrashIsEndedAndPassedOver) {
  // The last line has no closing brace or line break, so its 42 does not count. The writer ends it
  // with a line break and numbers on from 41, which gives 42 again on a whole line.
  WriteBytes(folder / FILE, "{\"seq\":41,\"kind\":\"event\"}\n{\"seq\":42,\"ki");
  JsonLinesLog writer(Folder(), FILE, "Analytics log");
  writer.Append("event", Fields("after"));
  EXPECT_EQ(Text(), "{\"seq\":41,\"kind\":\"event\"}\n{\"seq\":42,\"ki\n{\"seq\":42,\"kind\":\"event\",\"name\":\"after\"}\n");
}

TEST_F(JsonLinesLogFile, OnlyTheTailOfALongFileIsRead) {
  std::string text;
  for (int i = 1; i <= 5000; ++i) text += "{\"seq\":" + std::to_string(i) + ",\"kind\":\"event\",\"name\":\"padding_line\"}\n";
  // Makes sure the file is longer than 64 KiB, so that the last number, 5000, must be found near
  // its end.
  ASSERT_GT(text.size(), 64u * 1024u);
  WriteBytes(folder / FILE, text);
  JsonLinesLog writer(Folder(), FILE, "Analytics log");
  writer.Append("event", Fields("next"));
  EXPECT_EQ(writer.LastSequence(), 5001);
}

TEST_F(JsonLinesLogFile, AnUnwritableFileLogsOneErrorAndTheWriterGoesOn) {
  WriteBytes(folder / "plain", "a file, not a folder");
  // The folder given is an ordinary file, so each append fails; the error is logged once and not
  // three times.
  JsonLinesLog writer([this] { return folder / "plain"; }, FILE, "Analytics log");
  for (int i = 0; i < 3; ++i) writer.Append("event", Fields("lost"));
  EXPECT_EQ(log.Count(LogKind::Error, "Analytics log cannot be written"), 1);
  // A line that was not written uses up no number, so the sequence keeps no gap for it.
  EXPECT_EQ(writer.LastSequence(), 0);
}

TEST_F(JsonLinesLogFile, InvalidTextIsWrittenAsValidJson) {
  JsonLinesLog writer(Folder(), FILE, "Analytics log");
  Value fields = Value::object();
  // The byte 0xFF cannot occur in UTF-8, and a raw line break would split the record in two.
  fields["value"] = std::string("bad \xff byte\nand a line break");
  writer.Append("user_property", fields);
  const std::string text = Text();
  ASSERT_EQ(text.back(), '\n');
  // The first line break is also the last character, so the one inside the value was escaped.
  EXPECT_EQ(text.find('\n'), text.size() - 1);
  EXPECT_TRUE(Platform::Json::Parse(text));
}

}  // namespace
