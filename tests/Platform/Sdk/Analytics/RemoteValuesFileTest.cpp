// The local remote-values file: value kinds become texts, a malformed file is refused whole, and where it is found.
#include <string>

#include <gtest/gtest.h>

#include "LargeInputs.h"
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using Platform::Sdk::Analytics::RemoteValueMap;
using Platform::Sdk::Analytics::RemoteValuesFile;

// Feeds the remote-values reader texts and files and checks the resulting map of key to text. The
// parsing tests hand `Parse` a string directly, while the others go through `Load`, which reads
// the file that `Path` names. That path is static state: it follows the resource root until
// `SetPath` overrides it, so the root has to be set before loading from the settings asset.
// Failures come back as an empty result with a reason in the caller's string.
class AnalyticsRemoteValuesFile : public TestSupport::EngineTest {};

TEST_F(AnalyticsRemoteValuesFile, EachValueKindBecomesItsText) {
  const auto values = RemoteValuesFile::Parse(R"({
    "_source": "ignored", "other": [1],
    "values": {"text": "hello", "empty": "", "int": 3, "negative": -2, "fraction": 0.5, "yes": true, "no": false,
               "record": {"b": 1, "a": [true, "x"]}, "list": [1, 2]}
  })");
  ASSERT_TRUE(values);
  // Only members of "values" arrive; "_source" and "other" beside it are passed over. Records and
  // lists become compact JSON with their members in file order, so "b" stays ahead of "a".
  const RemoteValueMap expected{{"text", "hello"},      {"empty", ""},
                                {"int", "3"},           {"negative", "-2"},
                                {"fraction", "0.5"},    {"yes", "true"},
                                {"no", "false"},        {"record", R"({"b":1,"a":[true,"x"]})"},
                                {"list", "[1,2]"}};
  EXPECT_EQ(*values, expected);
}

TEST_F(AnalyticsRemoteValuesFile, AMalformedFileIsRefusedWhole) {
  // The 40 brackets are balanced, so the text is well formed and only its nesting depth can get it
  // refused.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // The value alone is `MAX_BYTES` long, so the JSON around it pushes the text over the limit.
  const std::string big = R"({"values": {"k": ")" + std::string(RemoteValuesFile::MAX_BYTES, 'x') + R"("}})";
  const std::string longKey = R"({"values": {")" + std::string(RemoteValuesFile::MAX_KEY_LENGTH + 1, 'k') + R"(": "v"}})";
  // One bad entry spoils the whole file: the text with a good "1" beside a null gives no map at
  // all, not a map with one key.
  const std::string cases[] = {
      "",
      "{\"values\": {",
      "[]",
      R"({"_source": "no values"})",
      R"({"values": []})",
      R"({"values": "a=b"})",
      R"({"values": {"good": "1", "bad": null}})",
      R"({"values": {"": "no key"}})",
      R"({"values": {"deep": )" + deep + "}}",
      big,
      longKey,
  };
  for (const auto& text : cases) {
    // Declared inside the loop so that a reason left by an earlier case cannot stand in for a
    // silent failure.
    std::string error;
    EXPECT_FALSE(RemoteValuesFile::Parse(text, &error)) << text.substr(0, 80);
    EXPECT_FALSE(error.empty()) << text.substr(0, 80);
  }
}

// What the shipped values hold is checked with the game's tunable values.
TEST_F(AnalyticsRemoteValuesFile, TheShippedFileParses) {
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  std::string error;
  const auto values = RemoteValuesFile::Load(&error);
  ASSERT_TRUE(values) << error;
  EXPECT_FALSE(values->empty());
}

TEST_F(AnalyticsRemoteValuesFile, TheNamedFileReplacesTheSettingsAssetUntilStaticStateIsReset) {
  StorageTests::TempFolder root;
  std::filesystem::create_directories(root / "settings");
  StorageTests::WriteBytes(root / "settings" / "RemoteValues.json", R"({"values": {"from": "asset"}})");
  StorageTests::WriteBytes(root / "named.json", R"({"values": {"from": "named"}})");
  Platform::Resources::SetRoot(root.Path());
  EXPECT_EQ(RemoteValuesFile::Path(), root / "settings" / "RemoteValues.json");
  EXPECT_EQ(RemoteValuesFile::Load()->at("from"), "asset");

  // A named file wins over the asset although the resource root is unchanged and the asset still
  // exists.
  RemoteValuesFile::SetPath(root / "named.json");
  EXPECT_EQ(RemoteValuesFile::Path(), root / "named.json");
  EXPECT_EQ(RemoteValuesFile::Load()->at("from"), "named");

  Platform::StaticState::ResetAll();
  // The root is set again after the reset so that the asset is looked for in this folder, whatever
  // the reset did to the root.
  Platform::Resources::SetRoot(root.Path());
  EXPECT_EQ(RemoteValuesFile::Load()->at("from"), "asset");
}

// The largest file the reader takes: 90,000 keys in 0.98 MB read whole (the reader is linear in its size).
TEST_F(AnalyticsRemoteValuesFile, AFileOfNinetyThousandKeysReadsWhole) {
  const std::string text = TestSupport::LargeInputs::RemoteValues(90000);
  // Keeps the input under the size limit, so that a failure below would point at the reader and
  // not at the limit.
  ASSERT_LT(text.size(), RemoteValuesFile::MAX_BYTES);
  const auto values = RemoteValuesFile::Parse(text);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->size(), 90000u);
  EXPECT_EQ(values->at("k89999"), "9");
}

// The same string serves all three failures, but each check looks for a different file name, so an
// older reason does not satisfy a later check.
TEST_F(AnalyticsRemoteValuesFile, AMissingOrBadFileSaysWhichFileAndWhy) {
  StorageTests::TempFolder root;
  Platform::Resources::SetRoot(root.Path());
  std::string error;
  EXPECT_FALSE(RemoteValuesFile::Load(&error));
  EXPECT_NE(error.find("RemoteValues.json"), std::string::npos) << error;

  RemoteValuesFile::SetPath(root / "missing.json");
  EXPECT_FALSE(RemoteValuesFile::Load(&error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

  // Valid JSON whose "values" is a number, not an object: the file is found and read, and the
  // reason must say malformed.
  StorageTests::WriteBytes(root / "bad.json", R"({"values": 3})");
  RemoteValuesFile::SetPath(root / "bad.json");
  EXPECT_FALSE(RemoteValuesFile::Load(&error));
  EXPECT_NE(error.find("bad.json is malformed"), std::string::npos) << error;
}

}  // namespace
