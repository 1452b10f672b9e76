// The per-user folder where the game keeps what it writes: preferences, analytics log, caches.
#pragma once

#include <filesystem>

namespace Platform {

class DataFolder {
 public:
  static constexpr const char* PREFS_FILE_NAME = "prefs.sqlite";

  // Overrides the folder (the command line's --data-dir); an empty path goes back to the default.
  static void Set(std::filesystem::path folder);
  // The folder set, else $XDG_DATA_HOME/Tolpa, else ~/.local/share/Tolpa. Not created here: writers create it.
  static std::filesystem::path Get();
  static std::filesystem::path PrefsFile() { return Get() / PREFS_FILE_NAME; }
};

}  // namespace Platform
