// The preview and the checks, reading the pack through the packaged-resource root of the repository.
#include "PackChecks.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"

namespace LevelGen {

// Draws each configuration's mask as text. The configurations keep the order of
// WriteGeneratorSettings, bucket by bucket, and count from 0, so number 0 is the one noted as
// "normal_s01". Returns false, without a message of its own, when the settings do not load.
bool PreviewGeneratorSettings(const std::filesystem::path& repository) {
  Platform::Resources::SetRoot(repository / "assets");
  const auto settings = TolpaArrow::LevelGenConfig::LoadAsset();
  if (!settings) return false;
  for (std::size_t i = 0; i < settings->LevelConfigs.size(); ++i) {
    const TolpaArrow::LevelConfig& config = settings->LevelConfigs[i];
    const auto mask = config.GetLevelMask();
    // A negative size becomes 0, so the loops below draw nothing.
    const int width = std::max(0, config.BoardSize.width), height = std::max(0, config.BoardSize.height);
    const auto selected = std::count(mask.begin(), mask.end(), true);
    const std::string shape = config.ShapeTexture ? config.ShapeTexture->name : "(no picture)";
    std::printf("Configuration %zu: %dx%d, %s: %td of %zu cells selected\n", i, width, height, shape.c_str(), selected,
                mask.size());
    // Row 0 is the bottom of the board, so printing starts with the highest row. On a board 5
    // wide, cell (2, 1) is mask entry 7.
    for (int y = height - 1; y >= 0; --y) {
      std::string row;
      for (int x = 0; x < width; ++x) row += mask[static_cast<std::size_t>(x + y * width)] ? '#' : '.';
      std::printf("  %s\n", row.c_str());
    }
  }
  return true;
}

bool CheckPack(const std::filesystem::path& repository) {
  Platform::Resources::SetRoot(repository / "assets");
  const auto text = Platform::Resources::LoadSettingText("Database");
  // Reported as it stands when the file is absent, since FromJson is then not called.
  std::string error = "there is no assets/settings/Database.json";
  const auto database = text ? TolpaArrow::Database::FromJson(*text, &error) : nullptr;
  if (!database) {
    std::fprintf(stderr, "the level database cannot be read: %s\n", error.c_str());
    return false;
  }
  // Both results are stored before they are combined, so the second test and the analysis run even
  // when the first test fails.
  const bool matched = database->TestDifficultyPatternMatch();
  const bool smoke = database->SmokeTestPatternMatch();
  database->RecordLogLevelAnalysis();
  return matched && smoke;
}

}  // namespace LevelGen
