// Copies the packaged game settings into a test's own assets folder (the test keeps its own remote values).
#pragma once

#include <filesystem>
#include <string>

namespace RemoteTests {

inline void CopyGameSettings(const std::filesystem::path& assets) {
  for (const char* name : {"Database", "DataManager", "PlayerData", "RemoteConfigCollection"}) {
    const std::string file = std::string(name) + ".json";
    std::filesystem::copy_file(std::filesystem::path(TOLPA_BUILD_ASSETS) / "settings" / file, assets / "settings" / file,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace RemoteTests
