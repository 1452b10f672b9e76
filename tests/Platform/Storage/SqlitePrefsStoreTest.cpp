// The SQLite store's own promises: values survive reopening and a killed process; broken files move aside.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "Support/EngineTest.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "TempFolder.h"

namespace {

using Platform::LogKind;
using Platform::SqlitePrefsStore;
using StorageTests::EntryNames;
using StorageTests::ReadBytes;
using StorageTests::WriteBytes;

// Checks what the SQLite store promises about its file, beyond the behaviour shared with other
// stores. The tests prepare a file, folder or journal in some state, open the store on it, and
// then look at the values, the folder's entries and the log. Three outcomes are told apart: the
// file is used in place, it is moved aside and a new store made, or it is left alone and values
// live in memory for this run. Closing a store matters throughout, because SQLite keeps recent
// writes in a journal beside the main file while it is open.
class StorageSqlitePrefsStore : public TestSupport::EngineTest {
 protected:
  std::filesystem::path File() const { return folder / "prefs.sqlite"; }

  // Runs SQL on the file through a connection of the test's own, as another program would.
  static void RunSql(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    // A fatal assertion in a helper returns from the helper only; the calling test goes on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // SQLite allocates the message on failure, and it must be released with sqlite3_free, which
    // accepts null when there was no error.
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
  }

  // Entries of the folder that are files moved aside.
  std::vector<std::string> AsideNames() const {
    std::vector<std::string> names;
    for (auto& name : EntryNames(folder.Path())) {
      if (name.find(".corrupt-") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  StorageTests::TempFolder folder;
};

TEST_F(StorageSqlitePrefsStore, ValuesAndTheirTypesSurviveReopening) {
  // Both rounds expect the same values, so a write must last without a call to Save.
  for (bool saveFirst : {false, true}) {
    SCOPED_TRACE(saveFirst ? "saved" : "not saved");
    // None of these folders exist, so Open has to create the whole chain.
    const auto file = folder / (saveFirst ? "saved" : "unsaved") / "nested" / "prefs.sqlite";
    {
      auto store = SqlitePrefsStore::Open(file);
      ASSERT_TRUE(store->IsPersistent());
      store->SetInt("level", 12);
      store->SetString("SaveData", R"({"saveTimeStamp":3})");
      store->SetInt("replaced", 1);
      store->SetString("replaced", "now text");
      store->SetInt("deleted", 4);
      store->DeleteKey("deleted");
      if (saveFirst) store->Save();
    }
    // The first store was closed at the end of the block above, so these values come from the
    // file.
    auto store = SqlitePrefsStore::Open(file);
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_EQ(store->GetInt("level"), 12);
    EXPECT_EQ(store->GetString("SaveData"), R"({"saveTimeStamp":3})");
    EXPECT_EQ(store->GetString("replaced"), "now text");
    // The key was a number first and text later. Only the last type may survive, so the number
    // asked for is the default.
    EXPECT_EQ(store->GetInt("replaced", -1), -1);
    EXPECT_FALSE(store->HasKey("deleted"));
  }
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(StorageSqlitePrefsStore, TheStoreAndItsJournalAreTheOwnersOnly) {
  const auto ownerOnly = [&](const char* when) {
    // SQLite normally removes the "-wal" file when the last connection closes, so this check has
    // to run while a store is open and has written something.
    for (const auto& file : {File(), std::filesystem::path(File().string() + "-wal")}) {
      ASSERT_TRUE(std::filesystem::exists(file)) << file;
      const auto perms = std::filesystem::status(file).permissions() & std::filesystem::perms::all;
      // Equality, and not just a test for the two owner bits, makes any additional permission
      // fail.
      EXPECT_EQ(perms, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) << file << " " << when;
    }
  };
  {
    auto store = SqlitePrefsStore::Open(File());
    store->SetString("Quarn_GameServer_AccessToken", "v2:sealed");
    ownerOnly("new store");
  }
  // A store made readable to all by hand before this run.
  std::filesystem::permissions(File(), std::filesystem::perms::others_read | std::filesystem::perms::group_read,
                               std::filesystem::perm_options::add);
  // Opening an existing file must take the added read permissions away again. The write that
  // follows makes sure there is a journal to check as well.
  auto store = SqlitePrefsStore::Open(File());
  store->SetString("written", "now");
  ownerOnly("reopened");
}

TEST_F(StorageSqlitePrefsStore, SaveFoldsTheJournalIntoTheMainFile) {
  auto store = SqlitePrefsStore::Open(File());
  store->SetString("key", std::string(10000, 'v'));
  const auto journal = folder / "prefs.sqlite-wal";
  // The committed text sits in the journal at this point. Without this check, the zero size after
  // Save could come from a journal that was empty all along.
  ASSERT_GT(std::filesystem::file_size(journal), 0u);

  store->Save();
  // Save leaves the journal in place but cuts it to nothing, and the value is then still readable
  // through the open store.
  EXPECT_EQ(std::filesystem::file_size(journal), 0u);
  EXPECT_EQ(store->GetString("key"), std::string(10000, 'v'));
  EXPECT_EQ(log.Total(), 0);
}

// A child process writes and acknowledges each committed write through a pipe; the parent kills it
// with SIGKILL while it is in the middle of the next write, then every acknowledged value must be there.
TEST_F(StorageSqlitePrefsStore, KilledProcessKeepsEveryCommittedWrite) {
  // Counts acknowledged rounds. Rounds are numbered from 0, so the parent stops after reading 24.
  constexpr int32_t KILL_AFTER = 25;
  const auto file = folder / "data" / "prefs.sqlite";
  int channel[2];
  ASSERT_EQ(::pipe(channel), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    // The store is opened after the fork, in the child alone, because a SQLite connection must not
    // be carried across a fork.
    auto store = SqlitePrefsStore::Open(file);
    // The bound is far above the 25 rounds awaited, so the child should still be writing when the
    // signal arrives.
    for (int32_t i = 0; i < 100000; ++i) {
      store->SetInt("int" + std::to_string(i), i * 7);
      store->SetString("text" + std::to_string(i), "value " + std::to_string(i));
      // The number is sent only after both values of the round were set, so a number received
      // stands for two finished writes. A failed send ends the loop.
      if (::write(channel[1], &i, sizeof i) != sizeof i) break;
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  int32_t acknowledged = -1;
  int32_t received = 0;
  // Stops at the awaited number, or when the pipe ends. The parent closed its own copy of the
  // writing end first; otherwise a child that died early would leave this read waiting forever.
  while (acknowledged < KILL_AFTER - 1 && ::read(channel[0], &received, sizeof received) == sizeof received) {
    acknowledged = received;
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // Waiting collects the child and makes sure that it is gone before the file is opened again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(channel[0]);
  // A child that ended by itself would have closed its store in order and proved nothing about a
  // kill.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended before it was killed";
  ASSERT_EQ(acknowledged, KILL_AFTER - 1);

  auto store = SqlitePrefsStore::Open(file);
  ASSERT_TRUE(store->IsPersistent());
  // Only acknowledged rounds are checked. Later ones may or may not have reached the file, and
  // either is acceptable.
  for (int32_t i = 0; i <= acknowledged; ++i) {
    EXPECT_EQ(store->GetInt("int" + std::to_string(i), -1), i * 7) << i;
    EXPECT_EQ(store->GetString("text" + std::to_string(i)), "value " + std::to_string(i)) << i;
  }
  EXPECT_TRUE(AsideNames().empty());
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

// One way for a file to be unusable: how to make it at a given path, and which words the log must
// give as the reason.
struct BrokenCase {
  const char* name;
  std::function<void(const std::filesystem::path& file)> make;
  const char* reason;  // part of the logged reason
};

TEST_F(StorageSqlitePrefsStore, BrokenFileIsMovedAsideUnchangedAndANewStoreMade) {
  const std::string garbage = "this is not a database, it is a save the player cares about\n" + std::string(5000, '\x7f');
  const BrokenCase cases[] = {
      {"garbage", [&](const auto& file) { WriteBytes(file, garbage); }, "integrity check"},
      {"a damaged page",
       [](const auto& file) {
         {
           // The 500 values of 100 bytes come to at least 50000 bytes, so the file reaches well
           // past the place damaged below. The block closes the store first, which brings the rows
           // into the main file.
           auto store = SqlitePrefsStore::Open(file);
           for (int i = 0; i < 500; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
         }
         std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
         // Offset 12296 lies eight bytes into the fourth page when pages are 4096 bytes. The start
         // of the file stays whole, so it still looks like a database and only a deeper check
         // finds the damage.
         bytes.seekp(4096 * 3 + 8);
         for (int i = 0; i < 64; ++i) bytes.write("\xde\xad\xbe\xef", 4);
       },
       "integrity check"},
      {"another program's database",
       [](const auto& file) { RunSql(file, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); },
       "no preference table"},
      {"a later schema version",
       [](const auto& file) {
         // The table has a usable name, so it is the version number that must cause the refusal.
         RunSql(file,
                "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL) WITHOUT ROWID;"
                "PRAGMA user_version = 2;");
       },
       "schema version 2"},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.name);
    StorageTests::TempFolder caseFolder;
    const auto file = caseFolder / "prefs.sqlite";
    broken.make(file);
    // Taken after the file was made and before Open touches it, to compare with the moved file
    // byte for byte.
    const std::string before = ReadBytes(file);
    // Making the case may itself open a store, so the log is emptied to count only what the Open
    // below reports.
    log.Clear();

    auto store = SqlitePrefsStore::Open(file);

    ASSERT_TRUE(store->IsPersistent());
    store->SetInt("fresh", 1);
    EXPECT_EQ(store->GetInt("fresh"), 1);
    // The main file's new name; journal files SQLite made while checking it follow with their suffixes.
    std::vector<std::string> aside;
    for (auto& name : EntryNames(caseFolder.Path())) {
      // The whole name has to match, so companions with a suffix such as "-wal" are not counted as
      // a second main file.
      if (std::regex_match(name, std::regex(R"(prefs\.sqlite\.corrupt-\d{8}T\d{6}Z)"))) aside.push_back(name);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(caseFolder / aside[0]) == before) << "the file moved aside was changed";

    const auto errors = log.Messages(LogKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    // The one error must name the old path, the new path and the reason, so that a player's file
    // can be found again.
    EXPECT_NE(errors[0].find((caseFolder / aside[0]).string()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(broken.reason), std::string::npos) << errors[0];
  }
}

// SQLite would delete (or fold into a broken file) a journal it finds; it moves aside with its file instead.
TEST_F(StorageSqlitePrefsStore, JournalMovesAsideWithItsBrokenOrMissingFile) {
  const struct {
    const char* name;
    // An empty string makes an empty main file, while null makes none. Both must still save the
    // journal from being dropped.
    const char* mainBytes;  // null: no main file
  } cases[] = {{"garbage", "garbage, not a database"}, {"empty", ""}, {"missing", nullptr}};
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.name);
    StorageTests::TempFolder caseFolder;
    const auto file = caseFolder / "prefs.sqlite";
    if (broken.mainBytes) WriteBytes(file, broken.mainBytes);
    WriteBytes(caseFolder / "prefs.sqlite-wal", "journal bytes");
    log.Clear();

    auto store = SqlitePrefsStore::Open(file);
    // Writing first gives the new store a chance to make a journal of its own, which must not
    // disturb the one moved aside.
    store->SetInt("fresh", 2);

    // The journal keeps its pairing with the main file's new name ("-shm", an index, may follow too).
    std::string journalAside;
    for (auto& name : EntryNames(caseFolder.Path())) {
      if (name.find(".corrupt-") != std::string::npos && name.ends_with("-wal")) journalAside = name;
    }
    ASSERT_FALSE(journalAside.empty());
    EXPECT_EQ(ReadBytes(caseFolder / journalAside), "journal bytes");
    // Cutting the four characters of "-wal" gives the name that the main file must have received.
    // If the main file is moved under any other name, SQLite can no longer pair the two.
    const auto mainAside = caseFolder / journalAside.substr(0, journalAside.size() - 4);
    if (broken.mainBytes) {
      EXPECT_EQ(ReadBytes(mainAside), broken.mainBytes);
    } else {
      // With no main file to move, none may be invented under the new name.
      EXPECT_FALSE(std::filesystem::exists(mainAside));
    }
    EXPECT_EQ(store->GetInt("fresh"), 2);
    EXPECT_EQ(log.Count(LogKind::Error), 1);
  }
}

// A process killed during the very first write leaves an empty file and a rollback journal: nothing was
// committed, so the store opens in place with no error and nothing moved aside.
TEST_F(StorageSqlitePrefsStore, AnEmptyFileWithARollbackJournalIsAFirstWriteThatNeverLanded) {
  WriteBytes(File(), "");
  // The "-journal" suffix marks a rollback journal. This is what separates the case from the empty
  // file with a "-wal" above, where the journal is moved aside.
  WriteBytes(folder / "prefs.sqlite-journal", std::string(512, '\0'));

  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store->IsPersistent());
  store->SetInt("fresh", 2);

  for (const auto& name : EntryNames(folder.Path())) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << name;
  // A second store on the same file reads the value while the first is still open, so it was
  // committed to the file and not held in memory.
  EXPECT_EQ(SqlitePrefsStore::Open(File())->GetInt("fresh"), 2);
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(StorageSqlitePrefsStore, FolderInThePlaceOfTheFileIsMovedAsideWithItsContent) {
  // Makes a folder with the very name the database file should have.
  std::filesystem::create_directories(File());
  WriteBytes(File() / "inside.txt", "kept");

  auto store = SqlitePrefsStore::Open(File());

  ASSERT_TRUE(store->IsPersistent());
  store->SetInt("fresh", 3);
  const auto aside = AsideNames();
  ASSERT_EQ(aside.size(), 1u);
  // The folder is renamed as a whole, so its content is found under the new name.
  EXPECT_EQ(ReadBytes(folder / aside[0] / "inside.txt"), "kept");
  EXPECT_EQ(log.Count(LogKind::Error), 1);
}

TEST_F(StorageSqlitePrefsStore, EmptyFileBecomesAStoreWithoutAnythingMovedAside) {
  WriteBytes(File(), "");
  auto store = SqlitePrefsStore::Open(File());
  ASSERT_TRUE(store->IsPersistent());
  store->SetInt("k", 1);
  EXPECT_TRUE(AsideNames().empty());
  // An empty file holds nothing to lose, so unlike garbage it is used in place without a log line.
  EXPECT_EQ(log.Total(), 0);
}

// A file another process keeps locked may be sound: it stays where it is and this run uses memory.
TEST_F(StorageSqlitePrefsStore, LockedStoreStaysInPlaceAndThisRunUsesMemory) {
  // The temporary store closes at the end of this statement, before the other connection asks for
  // its lock.
  SqlitePrefsStore::Open(File())->SetInt("kept", 5);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // In exclusive locking mode the connection keeps its lock after COMMIT, until it is closed. An
  // ordinary transaction would release it here.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);

  auto store = SqlitePrefsStore::Open(File());
  // Open still returns a working store. IsPersistent is how a caller learns that values will not
  // outlast the run.
  EXPECT_FALSE(store->IsPersistent());
  store->SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k"), 1);
  EXPECT_TRUE(AsideNames().empty());
  EXPECT_TRUE(log.Has(LogKind::Error, "in memory"));

  sqlite3_close(other);
  // Once the lock is gone, the old value is still there: the run in memory changed nothing in the
  // file.
  EXPECT_EQ(SqlitePrefsStore::Open(File())->GetInt("kept"), 5);
}

TEST_F(StorageSqlitePrefsStore, StoreThatCannotBeMadeKeepsValuesInMemory) {
  WriteBytes(folder / "blocker", "a file where the folder should be");
  // The path runs through a regular file, so its parent folder cannot be created.
  const auto file = folder / "blocker" / "prefs.sqlite";

  auto store = SqlitePrefsStore::Open(file);

  EXPECT_FALSE(store->IsPersistent());
  store->SetString("k", "v");
  EXPECT_EQ(store->GetString("k"), "v");
  EXPECT_EQ(store->GetInt("k", -1), -1);
  // The blocker is not the database file itself, so it must be neither moved nor overwritten.
  EXPECT_EQ(ReadBytes(folder / "blocker"), "a file where the folder should be");
  EXPECT_TRUE(log.Has(LogKind::Error, file.string()));
}

TEST(StorageSqliteAsideNames, AsideNameCountsUpWhenTaken) {
  StorageTests::TempFolder folder;
  const auto file = folder / "prefs.sqlite";
  const std::string stamp = "20261227T132501Z";
  const std::string base = file.string() + ".corrupt-" + stamp;

  EXPECT_EQ(SqlitePrefsStore::AsideName(file, stamp), base);
  WriteBytes(base, "");
  // The first name has no number, and counting starts at 2 when that name is taken.
  EXPECT_EQ(SqlitePrefsStore::AsideName(file, stamp), base + "-2");
  WriteBytes(base + "-2-wal", "");  // a companion alone also takes the name
  // "-2" itself is free, but its "-wal" is not. Using it would pair the moved file with a foreign
  // journal, so the count goes on to 3.
  EXPECT_EQ(SqlitePrefsStore::AsideName(file, stamp), base + "-3");
}

TEST(StorageSqliteAsideNames, UtcStampIsCompactIso8601) {
  EXPECT_EQ(SqlitePrefsStore::UtcStamp(0), "19700101T000000Z");
  // Dividing by the 86400 seconds of a day leaves 48301, which is 13 hours, 25 minutes and 1
  // second, the "132501" in the stamp.
  EXPECT_EQ(SqlitePrefsStore::UtcStamp(1798377901), "20261227T132501Z");
}

}  // namespace
