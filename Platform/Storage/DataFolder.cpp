// Data folder choice: an explicit folder, else the XDG data home of the user.
#include "Platform/Storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "Platform/Storage/PathSlot.h"

namespace Platform {
namespace {

std::filesystem::path HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  std::vector<char> buffer(16 * 1024);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return {};
}

std::filesystem::path DefaultFolder() {
  // The XDG rules say a relative value is to be ignored.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && *dataHome && std::filesystem::path(dataHome).is_absolute()) {
    return std::filesystem::path(dataHome) / "Tolpa";
  }
  const auto home = HomeFolder();
  // Without any home the working folder is the only place left that the user can find.
  if (home.empty()) {
    std::error_code code;
    const auto working = std::filesystem::current_path(code);
    return code ? std::filesystem::path("TolpaData") : working / "TolpaData";
  }
  return home / ".local" / "share" / "Tolpa";
}

PathSlot& Slot() {
  static PathSlot slot("Platform.DataFolder", DefaultFolder);
  return slot;
}

}  // namespace

void DataFolder::Set(std::filesystem::path folder) { Slot().Set(std::move(folder)); }

std::filesystem::path DataFolder::Get() { return Slot().Get(); }

}  // namespace Platform
