// Packaged resources: names checked before they become paths, settings assets by class name, listings.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "Support/EngineTest.h"
#include "TempFolder.h"

namespace {

using Platform::LogKind;
using Platform::Resources;
using StorageTests::WriteBytes;

// Checks how resource names turn into file reads below a root folder. The fixture points the
// static root at a temporary folder with "settings" and "levels" in it, and the tests then load or
// list files and watch the log. A missing file is a quiet empty answer, while a name that breaks
// the rules is an error in the log and no read. The last test resets the shared state and swaps an
// environment variable, which it has to put back.
class StorageResources : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(root / "settings");
    std::filesystem::create_directories(root / "levels");
    Resources::SetRoot(root.Path());
  }

  StorageTests::TempFolder root;
};

// Names are judged as text alone, without a root or any file. Dots may stand inside a name, as in
// "A9_z.b.c", but not at its start or twice in a row. The two long names sit on either side of the
// length limit, which is inclusive.
TEST(StorageResourceNames, OnlySafeSinglePathElementsAreValid) {
  const struct {
    std::string name;
    bool valid;
  } cases[] = {
      {"QuarnSetting", true},
      {"level_0001", true},
      {"arrow.up", true},
      {"A9_z.b.c", true},
      {"", false},
      {"../etc/passwd", false},
      {"a/b", false},
      {"a\\b", false},
      {".hidden", false},
      {"..", false},
      {"a..b", false},
      {"with space", false},
      {"semi;colon", false},
      {std::string("nul\0byte", 8), false},
      {"caf\xc3\xa9", false},
      {std::string(Resources::MAX_NAME_LENGTH, 'a'), true},
      {std::string(Resources::MAX_NAME_LENGTH + 1, 'a'), false},
  };
  for (const auto& [name, valid] : cases) {
    EXPECT_EQ(Resources::IsValidName(name), valid) << '"' << name << '"';
  }
}

TEST_F(StorageResources, LoadSettingTextReadsTheClassNamedFile) {
  WriteBytes(root / "settings" / "QuarnSetting.json", R"({"logLevel":"Info"})");
  EXPECT_EQ(Resources::LoadSettingText("QuarnSetting"), std::optional<std::string>(R"({"logLevel":"Info"})"));
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(StorageResources, MissingFileAnswersNulloptWithoutALogLine) {
  EXPECT_FALSE(Resources::LoadSettingText("NoSuchSetting").has_value());
  EXPECT_FALSE(Resources::LoadText("no_such_folder", "name", "json").has_value());
  // Callers may probe for optional files, so absence leaves no line of any kind, not even for a
  // missing folder.
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(StorageResources, RefusedNamesLogAnErrorAndReadNothing) {
  // A file where a bad name would lead, to show that the refusal comes before any read.
  WriteBytes(root / "secret.json", "outside the settings folder");
  // The rows spoil the folder, the name and the extension in turn, since each of the three becomes
  // part of the path.
  const struct {
    const char* folder;
    const char* name;
    const char* extension;
  } refused[] = {
      {"settings", "../secret", "json"},
      {"settings", "", "json"},
      {"settings", ".hidden", "json"},
      {"..", "secret", "json"},
      {"/etc", "passwd", "json"},
      {"settings/", "x", "json"},
      {"settings", "QuarnSetting", "json/../x"},
  };
  for (const auto& item : refused) {
    SCOPED_TRACE(std::string(item.folder) + " | " + item.name + " | " + item.extension);
    // Cleared for each row, so the single "refused" error counted below belongs to this row.
    log.Clear();
    EXPECT_FALSE(Resources::LoadText(item.folder, item.name, item.extension).has_value());
    EXPECT_EQ(log.Count(LogKind::Error, "refused"), 1);
  }
}

TEST_F(StorageResources, RefusedNameIsShownWithoutItsControlCharacters) {
  EXPECT_FALSE(Resources::LoadSettingText("forged\n[info] line").has_value());
  const auto errors = log.Messages(LogKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  // A newline kept in the message would let the rest of the name appear as a log line of its own.
  EXPECT_EQ(errors[0].find('\n'), std::string::npos) << errors[0];
}

// The folder argument may contain a slash between valid parts, which a name may not. A trailing
// slash, as in "settings/", is still refused above.
TEST_F(StorageResources, NestedConstantFoldersAreAllowed) {
  std::filesystem::create_directories(root / "sprites" / "ui");
  WriteBytes(root / "sprites" / "ui" / "button.svg", "<svg/>");
  EXPECT_EQ(Resources::LoadText("sprites/ui", "button", "svg").value_or(""), "<svg/>");
}

TEST_F(StorageResources, ListGivesSortedValidNamesWithTheExtensionOnly) {
  for (const char* file : {"level_10.json", "level_2.json", "level_1.json", "notes.txt", ".hidden.json", "x.json.bak"}) {
    WriteBytes(root / "levels" / file, "{}");
  }
  // A folder whose name ends in the right extension must not be listed as a resource.
  std::filesystem::create_directory(root / "levels" / "folder.json");

  // Sorting is by text and not by number: "level_10" comes before "level_2" because '1' is less
  // than '2'. The extension must be the last one, so "x.json.bak" is left out.
  EXPECT_EQ(Resources::List("levels", "json"), (std::vector<std::string>{"level_1", "level_10", "level_2"}));
  EXPECT_TRUE(Resources::List("no_such_folder", "json").empty());
  EXPECT_TRUE(Resources::List("../levels", "json").empty());
}

TEST_F(StorageResources, RootComesFromTheEnvironmentUntilSetAndAfterReset) {
  EXPECT_EQ(Resources::Root(), root.Path());

  const char* saved = std::getenv("TOLPA_ASSETS");
  // Copied because the pointer from getenv may no longer be valid once the variable is changed.
  const std::string previous = saved ? saved : "";
  ::setenv("TOLPA_ASSETS", "/from/environment", 1);
  // Drops the root set by the fixture, so the environment decides from here on.
  Platform::StaticState::ResetAll();
  EXPECT_EQ(Resources::Root(), "/from/environment");
  ::unsetenv("TOLPA_ASSETS");
  // No reset happens between removing the variable and this call, so the environment's answer must
  // not be kept from the call before.
  EXPECT_EQ(Resources::Root().filename(), "assets");
  EXPECT_TRUE(Resources::Root().is_absolute());

  // Puts the variable back for later tests. If it was not set at the start, it stays removed.
  if (saved) ::setenv("TOLPA_ASSETS", previous.c_str(), 1);
}

}  // namespace
