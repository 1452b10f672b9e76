// Builds the whole level pack: level files under assets/levels/, the Database settings asset, and the
// generator settings that describe its shaped levels.
#pragma once

#include <filesystem>

namespace LevelGen {

// Writes into <repository>/assets; returns false (with the reason on stderr) when a level fails its checks.
bool BuildPack(const std::filesystem::path& repository);

// Writes the shape pictures (assets/shapes/<name>.svg, pixel for pixel the pictures the shaped levels were
// fitted to) and the generator settings asset assets/settings/LevelGenConfig.json: one configuration per
// shaped level of the pack, with its bucket's piece rules.
bool WriteGeneratorSettings(const std::filesystem::path& repository);

}  // namespace LevelGen
