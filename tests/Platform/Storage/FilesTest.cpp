// Whole-file reads with their limit, and atomic writes that leave either the old or the new content.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "Platform/Storage/Files.h"
#include "TempFolder.h"

namespace {

using StorageTests::EntryNames;
using StorageTests::ReadBytes;
using StorageTests::WriteBytes;

// Checks the whole-file text functions against real files in a fresh temporary folder for each
// test. Reads are tried with exact bytes, with refusals and at the size limit, and atomic writes
// are tried both when they succeed and when they are made to fail. The tests set up and inspect
// files with separate stream helpers, so a fault in the functions cannot hide itself. The
// failing-write test lowers a limit that belongs to the whole process, so that limit must be back
// before later code writes files.
TEST(StorageReadTextFile, ReadsTheWholeFileByteForByte) {
  StorageTests::TempFolder folder;
  // The explicit length carries the text past the nul in the middle, where a plain C string would
  // end. The 200000 extra bytes make the read long as well as binary.
  const std::string content = std::string("line one\nline two\r\n\0binary\xff", 28) + std::string(200000, 'z');
  WriteBytes(folder / "file.txt", content);

  std::string error = "untouched";
  const auto text = Platform::ReadTextFile(folder / "file.txt", &error);
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(*text == content);
  // Success must leave the caller's error slot as it was, so a caller cannot take a non-empty slot
  // as the sign of failure unless it cleared it first.
  EXPECT_EQ(error, "untouched");
}

TEST(StorageReadTextFile, RefusalsAnswerNulloptWithAReason) {
  StorageTests::TempFolder folder;
  WriteBytes(folder / "big.txt", std::string(1001, 'x'));
  WriteBytes(folder / "limit.txt", std::string(1000, 'x'));
  std::filesystem::create_directory(folder / "dir");

  const struct {
    const char* name;
    std::filesystem::path file;
    const char* reason;
  } refused[] = {
      {"missing", folder / "missing.txt", "No such file"},
      {"over the limit", folder / "big.txt", "over the limit"},
      {"a folder", folder / "dir", "not a regular file"},
  };
  for (const auto& item : refused) {
    SCOPED_TRACE(item.name);
    std::string error;
    // The limit of 1000 is passed for each item, but only the 1001-byte file is refused because of
    // it.
    EXPECT_FALSE(Platform::ReadTextFile(item.file, &error, 1000).has_value());
    EXPECT_NE(error.find(item.reason), std::string::npos) << error;
    EXPECT_NE(error.find(item.file.string()), std::string::npos) << error;
  }
  // The limit is inclusive: exactly 1000 bytes are read in full. The null error slot is accepted
  // too.
  EXPECT_EQ(Platform::ReadTextFile(folder / "limit.txt", nullptr, 1000).value_or(""), std::string(1000, 'x'));
  EXPECT_FALSE(Platform::ReadTextFile(folder / "missing.txt").has_value());  // no error slot is fine
}

TEST(StorageReadTextFile, DefaultLimitIsSixteenMebibytes) {
  StorageTests::TempFolder folder;
  WriteBytes(folder / "huge", "");
  // Growing an empty file gives it a size one byte past the limit without the test building that
  // much content.
  std::filesystem::resize_file(folder / "huge", Platform::DEFAULT_READ_LIMIT + 1);
  std::string error;
  EXPECT_FALSE(Platform::ReadTextFile(folder / "huge", &error).has_value());
  EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

TEST(StorageWriteTextFileAtomic, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  StorageTests::TempFolder folder;
  const auto file = folder / "save.json";
  WriteBytes(file, "old content that is longer than the new one");
  ::chmod(file.c_str(), 0640);

  std::string error;
  ASSERT_TRUE(Platform::WriteTextFileAtomic(file, "new", &error)) << error;

  EXPECT_EQ(ReadBytes(file), "new");
  // The listing must hold the target alone, so a temporary file left beside it under another name
  // fails here.
  EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"save.json"});
  struct stat info {};
  ASSERT_EQ(::stat(file.c_str(), &info), 0);
  // The mask drops the file type bits from st_mode and leaves the permission bits to compare with
  // the 0640 set above.
  EXPECT_EQ(info.st_mode & 0777, 0640u) << "the replaced file's permissions are kept";
}

TEST(StorageWriteTextFileAtomic, CreatesMissingFoldersAndEmptyFiles) {
  StorageTests::TempFolder folder;
  // Neither "a" nor "b" exists yet, so the write has to make both levels.
  const auto file = folder / "a" / "b" / "empty.txt";
  ASSERT_TRUE(Platform::WriteTextFileAtomic(file, ""));
  EXPECT_TRUE(Platform::FileExists(file));
  EXPECT_EQ(ReadBytes(file), "");
}

// Holds the process's file size limit low for one write (works for root too), then puts it back.
class FileSizeLimit {
 public:
  // The signal is ignored before the limit drops. By default SIGXFSZ ends the process; when it is
  // ignored, a write past the limit fails with an error that the code under test can report.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &_saved);
    _savedHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = _saved;
    // Only the soft limit changes. The hard limit stays, so the process may raise the soft one
    // again without privileges.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Undoes the constructor in reverse: the limit goes up first, so the low limit and the saved
  // signal handler are not in force together.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_saved);
    ::signal(SIGXFSZ, _savedHandler);
  }

 private:
  rlimit _saved{};
  sighandler_t _savedHandler;
};

TEST(StorageWriteTextFileAtomic, FailedWriteLeavesTheOldContentAndNoTemporaryFile) {
  StorageTests::TempFolder folder;
  const auto file = folder / "save.json";
  WriteBytes(file, "old content");

  std::string error;
  // Starts as true so that the check for false proves the call's own answer.
  bool written = true;
  {
    // The 65536 bytes to write exceed the 4096 allowed, so the write cannot complete. The inner
    // scope restores the limit before the checks run.
    FileSizeLimit limit(4096);
    written = Platform::WriteTextFileAtomic(file, std::string(64 * 1024, 'n'), &error);
  }

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("write failed"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(file), "old content");
  EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"save.json"});
}

TEST(StorageWriteTextFileAtomic, TargetThatIsAFolderFailsAndIsLeftAlone) {
  StorageTests::TempFolder folder;
  std::filesystem::create_directory(folder / "taken");
  WriteBytes(folder / "taken" / "inside", "kept");

  std::string error;
  // A file cannot be renamed over a folder, so this reaches the failure at the last step, after
  // the new text was written. The listing below shows that the temporary file was removed again.
  EXPECT_FALSE(Platform::WriteTextFileAtomic(folder / "taken", "text", &error));
  EXPECT_NE(error.find("rename failed"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(folder / "taken" / "inside"), "kept");
  EXPECT_EQ(EntryNames(folder.Path()), std::vector<std::string>{"taken"});
}

TEST(StorageFileExists, IsTrueForRegularFilesOnly) {
  StorageTests::TempFolder folder;
  WriteBytes(folder / "file", "x");
  std::filesystem::create_directory(folder / "dir");
  EXPECT_TRUE(Platform::FileExists(folder / "file"));
  EXPECT_FALSE(Platform::FileExists(folder / "dir"));
  EXPECT_FALSE(Platform::FileExists(folder / "missing"));
}

}  // namespace
