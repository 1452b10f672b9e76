// The installation id: random UUID-like text, made once per data folder and read back, bad files kept aside.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "Platform/Sdk/Analytics/InstallationId.h"
#include "Platform/Storage/TempFolder.h"
#include "Support/EngineTest.h"

namespace {

using Platform::LogKind;
using Platform::Sdk::Analytics::InstallationId;
using StorageTests::EntryNames;
using StorageTests::ReadBytes;
using StorageTests::TempFolder;
using StorageTests::WriteBytes;

// Runs the installation id through its static calls, whose memory between calls is the file in the
// given folder. `Make` and `IsValid` are checked on their own first. The later tests go through
// `LoadOrCreate`, which returns a stored id when it finds one and otherwise makes and stores a new
// one. Temporary folders keep the cases apart, and the fixture's log shows what was reported on
// the way.
class AnalyticsInstallationId : public TestSupport::EngineTest {};

TEST_F(AnalyticsInstallationId, NewIdsAreRandomVersionFourUuids) {
  std::set<std::string> seen;
  for (int i = 0; i < 32; ++i) {
    const auto id = InstallationId::Make();
    ASSERT_TRUE(id);
    EXPECT_TRUE(InstallationId::IsValid(*id)) << *id;
    // Index 14 opens the third group, after 8 + 1 + 4 + 1 characters, which is where a UUID
    // carries its version digit.
    EXPECT_EQ((*id)[14], '4') << *id;
    // Index 19 opens the fourth group. Its top two bits are the UUID variant, binary 10, which
    // leaves only 8, 9, a or b as the digit.
    EXPECT_NE(std::string("89ab").find((*id)[19]), std::string::npos) << *id;
    // `IsValid` accepts capitals too, so lower case needs its own comparison.
    EXPECT_EQ(*id, [&] {
      std::string lower = *id;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return lower;
    }());
    seen.insert(*id);
  }
  EXPECT_EQ(seen.size(), 32u);
}

// The last text but one has the right length of 36, a blank plus 35 characters, so it is refused
// for its content: `IsValid` does not trim.
TEST_F(AnalyticsInstallationId, OnlyTheUuidFormIsValid) {
  const struct {
    std::string text;
    bool valid;
  } cases[] = {
      {"0f8fad5b-d9cb-469f-a165-70867728950e", true},
      {"0F8FAD5B-D9CB-469F-A165-70867728950E", true},
      {"0f8fad5bd9cb469fa16570867728950e", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"0f8fad5b-d9cb-469f-a165-70867728950e0", false},
      {"0f8fad5b-d9cb-469f-a165_70867728950e", false},
      {"0g8fad5b-d9cb-469f-a165-70867728950e", false},
      {" 0f8fad5b-d9cb-469f-a165-70867728950", false},
      {"", false},
  };
  for (const auto& [text, valid] : cases) EXPECT_EQ(InstallationId::IsValid(text), valid) << text;
}

TEST_F(AnalyticsInstallationId, IsMadeOncePerFolderAndReadBackAfterwards) {
  TempFolder one;
  TempFolder other;
  // Nothing has made "nested" yet, so the call has to create the folder as well as the file.
  const auto first = InstallationId::LoadOrCreate(one.Path() / "nested");
  ASSERT_TRUE(first);
  EXPECT_EQ(ReadBytes(one / "nested" / InstallationId::FILE_NAME), *first + "\n");
  EXPECT_EQ(InstallationId::LoadOrCreate(one.Path() / "nested"), first);
  const auto second = InstallationId::LoadOrCreate(other.Path());
  ASSERT_TRUE(second);
  EXPECT_NE(*second, *first);
}

// Trimming belongs to the reading of the file, not to `IsValid`, so a file edited by hand with
// blanks or a CRLF ending keeps its id.
TEST_F(AnalyticsInstallationId, AStoredIdIsReadWithSurroundingWhiteSpace) {
  TempFolder folder;
  WriteBytes(folder / InstallationId::FILE_NAME, "  0f8fad5b-d9cb-469f-a165-70867728950e\r\n");
  EXPECT_EQ(InstallationId::LoadOrCreate(folder.Path()), "0f8fad5b-d9cb-469f-a165-70867728950e");
}

TEST_F(AnalyticsInstallationId, AFileWithoutAnIdIsKeptAsideAndReplaced) {
  for (const std::string& content : {std::string("garbage"), std::string(), std::string(8192, 'x')}) {
    TempFolder folder;
    WriteBytes(folder / InstallationId::FILE_NAME, content);
    const auto id = InstallationId::LoadOrCreate(folder.Path());
    ASSERT_TRUE(id);
    EXPECT_TRUE(InstallationId::IsValid(*id));
    const auto names = EntryNames(folder.Path());
    ASSERT_EQ(names.size(), 2u);
    // Relies on the plain name being listed before the longer name that begins with it.
    EXPECT_EQ(names[0], InstallationId::FILE_NAME);
    // `rfind` with position 0 can match only at the start, which makes it a prefix test; the rest
    // of the name is left open.
    EXPECT_EQ(names[1].rfind(std::string(InstallationId::FILE_NAME) + ".invalid-", 0), 0u) << names[1];
    EXPECT_EQ(ReadBytes(folder / names[1]), content);
  }
  // The log runs across the whole loop, so the three contents, the empty one included, give one
  // warning each.
  EXPECT_EQ(log.Count(LogKind::Warning, "held no valid id"), 3);
}

TEST_F(AnalyticsInstallationId, AFolderThatCannotHoldTheFileGivesAReason) {
  TempFolder folder;
  WriteBytes(folder / "plain", "a file, not a folder");
  std::string error;
  // The path names an ordinary file, so no folder can be made there and no id can be stored.
  EXPECT_FALSE(InstallationId::LoadOrCreate(folder / "plain", &error));
  EXPECT_FALSE(error.empty());
}

TEST_F(AnalyticsInstallationId, AnUnreadableEntryIsLeftAloneAndGivesAReason) {
  TempFolder folder;
  std::filesystem::create_directories(folder / InstallationId::FILE_NAME);
  std::string error;
  EXPECT_FALSE(InstallationId::LoadOrCreate(folder.Path(), &error));
  EXPECT_FALSE(error.empty());
  // A directory under the id's name is not moved aside as garbage text would be; the call fails
  // and leaves it in place.
  EXPECT_TRUE(std::filesystem::is_directory(folder / InstallationId::FILE_NAME));
}

}  // namespace
