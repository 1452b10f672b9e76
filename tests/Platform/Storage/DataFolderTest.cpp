// The data folder: set by the command line, else the user's XDG data home.
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Support/EngineTest.h"

namespace {

using Platform::DataFolder;

// Sets or clears one environment variable for the length of a test.
class ScopedEnvironment {
 public:
  // The old value is copied before the change, since setenv may invalidate the pointer that getenv
  // returned. A null value clears the variable. The name is kept as a pointer only, so pass a
  // literal or a string that outlives this object.
  ScopedEnvironment(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  // An empty _old means the variable was not set before, so it is cleared again. One that was set
  // to an empty text gets that text back.
  ~ScopedEnvironment() { _old ? ::setenv(_name, _old->c_str(), 1) : ::unsetenv(_name); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

class StorageDataFolder : public TestSupport::EngineTest {};

TEST_F(StorageDataFolder, DefaultFollowsTheXdgRules) {
  const struct {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
  } cases[] = {
      {"/xdg/data", "/home/player", "/xdg/data/Tolpa"},
      {nullptr, "/home/player", "/home/player/.local/share/Tolpa"},
      {"", "/home/player", "/home/player/.local/share/Tolpa"},
      {"relative/data", "/home/player", "/home/player/.local/share/Tolpa"},  // relative values are ignored
  };
  for (const auto& item : cases) {
    SCOPED_TRACE(item.xdgDataHome ? item.xdgDataHome : "(unset)");
    // Both guards end with the loop body, so the next row starts from the real environment.
    ScopedEnvironment xdg("XDG_DATA_HOME", item.xdgDataHome);
    ScopedEnvironment home("HOME", item.home);
    EXPECT_EQ(DataFolder::Get(), item.expected);
    EXPECT_EQ(DataFolder::PrefsFile(), std::filesystem::path(item.expected) / "prefs.sqlite");
  }
}

TEST_F(StorageDataFolder, SetFolderWinsUntilClearedOrReset) {
  ScopedEnvironment xdg("XDG_DATA_HOME", "/xdg/data");
  DataFolder::Set("/tmp/run-data");
  EXPECT_EQ(DataFolder::Get(), "/tmp/run-data");
  EXPECT_EQ(DataFolder::PrefsFile(), "/tmp/run-data/prefs.sqlite");

  // An empty path removes the override, and the environment decides again.
  DataFolder::Set({});
  EXPECT_EQ(DataFolder::Get(), "/xdg/data/Tolpa");

  DataFolder::Set("/tmp/run-data");
  // The override is static state of the process; resetting it keeps one test's folder from
  // reaching the next.
  Platform::StaticState::ResetAll();
  EXPECT_EQ(DataFolder::Get(), "/xdg/data/Tolpa");
}

}  // namespace
