// Designer checks over a pack already written: the generator settings' shape preview and the level
// database's checks of its distributed list.
#pragma once

#include <filesystem>

namespace LevelGen {

// Each configuration of assets/settings/LevelGenConfig.json with the cells its shape selects (# in, . out),
// top row first; false when the settings cannot be read.
bool PreviewGeneratorSettings(const std::filesystem::path& repository);
// TestDifficultyPatternMatch, SmokeTestPatternMatch and RecordLogLevelAnalysis of assets/settings/Database.json;
// false when the database cannot be read or a test fails.
bool CheckPack(const std::filesystem::path& repository);

}  // namespace LevelGen
