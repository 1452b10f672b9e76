// Durability: a process killed at random moments while it saves over and over leaves the last record whole.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "GameStateTest.h"
#include "Platform/Storage/MemoryPrefsStore.h"

namespace {

constexpr int KILLS = 100;
constexpr int LEVELS_PER_CHILD = 100000;

// A folder in memory when the system has one: a killed process loses nothing the kernel already holds,
// so the disk's sync time would only slow the hundred kills down.
class KillFolder {
 public:
  KillFolder() {
    std::string pattern = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/tolpa-kill-XXXXXX"
                                                                    : (std::filesystem::temp_directory_path() / "tolpa-kill-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~KillFolder() {
    std::error_code code;
    if (!_path.empty()) std::filesystem::remove_all(_path, code);
  }
  const std::filesystem::path& Path() const { return _path; }

 private:
  std::filesystem::path _path;
};

class SaveKillTest : public GameStateTests::GameStateTest {
 protected:
  std::filesystem::path File() const { return killFolder.Path() / "prefs.sqlite"; }
  KillFolder killFolder;

  // The child: its own connection to the store, then saves with a rising level, each reported once it returned.
  [[noreturn]] void SaveUntilKilled(int firstLevel, int reportFd) {
    Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(File()));
    for (int level = firstLevel; level < firstLevel + LEVELS_PER_CHILD; ++level) {
      Player().currentLevel = level;
      Saves().Save();
      if (::write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) break;
    }
    ::_exit(0);
  }

  // Reads every level the child reported; the last one, or `none`.
  static int LastReported(int fd, int none) {
    int level = none, value = 0;
    while (::read(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) level = value;
    return level;
  }
};

TEST_F(SaveKillTest, AKillAtAnyMomentLeavesTheLastSavedRecordWhole) {
  ASSERT_FALSE(killFolder.Path().empty());
  Saves().Load();
  // No connection may cross a fork: the parent closes its own before the first child.
  Platform::Prefs::SetStore(std::make_unique<Platform::MemoryPrefsStore>());
  std::mt19937 random(20260314);
  // Most kills land among the saves (after the first has returned), the others anywhere from the start,
  // opening the store included.
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  int lastSaved = -1;  // the level of the last save that returned, in any child
  for (int kill = 0; kill < KILLS; ++kill) {
    const int firstLevel = kill * LEVELS_PER_CHILD;
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      SaveUntilKilled(firstLevel, fds[1]);
    }
    ::close(fds[1]);
    int firstReport = -1;
    if (kill % 4 != 0 && ::read(fds[0], &firstReport, sizeof firstReport) != static_cast<ssize_t>(sizeof firstReport)) {
      firstReport = -1;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random) * (kill % 4 == 0 ? 3 : 1)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    const int reported = LastReported(fds[0], firstReport);
    ::close(fds[0]);
    // A save may have landed and the child died before it could report it.
    const int inFlight = reported >= 0 ? reported + 1 : firstLevel;
    if (reported >= 0) lastSaved = reported;

    auto store = Platform::SqlitePrefsStore::Open(File());
    ASSERT_TRUE(store->IsPersistent()) << "kill " << kill;
    const std::string text = store->GetString("SaveData");
    if (text.empty()) {
      ASSERT_EQ(lastSaved, -1) << "kill " << kill << ": the record is gone";
      continue;
    }
    const auto record = TolpaArrow::SaveData::FromText(text);
    ASSERT_TRUE(record && record->serializableObjectDatas.size() == 1) << "kill " << kill << ": " << text;
    const auto player = Platform::Json::Parse(record->serializableObjectDatas[0]);
    ASSERT_TRUE(player && player->contains("hideFlags")) << "kill " << kill;
    const int level = (*player)["currentLevel"].get<int>();
    ASSERT_TRUE(level == lastSaved || level == inFlight)
        << "kill " << kill << ": level " << level << ", last saved " << lastSaved;
    if (level == inFlight) lastSaved = level;
  }
  EXPECT_GT(lastSaved, 0);  // the kills did land among saves
  for (const auto& name : StorageTests::EntryNames(killFolder.Path())) EXPECT_EQ(name.find("corrupt"), std::string::npos);
}

}  // namespace
