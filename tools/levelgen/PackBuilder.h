// Builds the whole level pack: level files under assets/levels/ and the Database settings asset.
#pragma once

#include <filesystem>

namespace LevelGen {

// Writes into <repository>/assets; returns false (with the reason on stderr) when a level fails its checks.
bool BuildPack(const std::filesystem::path& repository);

}  // namespace LevelGen
