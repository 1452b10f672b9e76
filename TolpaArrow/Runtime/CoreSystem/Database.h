// The level database, the game's shared settings asset: which level file is played at a level index, and
// the difficulty of a level file.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyDistribution.h"
#include "TolpaArrow/Runtime/CoreSystem/ILevelSwitches.h"
#include "TolpaArrow/Runtime/CoreSystem/LevelFileOverrideEntry.h"
#include "TolpaArrow/Runtime/CoreSystem/LevelProgressionConfig.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace Engine {
class Material;
}

namespace TolpaArrow {

// Database::Instance() is the packaged asset assets/settings/Database.json, loaded at first use and
// shared for the run; a missing asset is a packaging fault and throws.
class Database : public Corvane::Runtime::Data::ScriptableSetting<Database> {
 public:
  // The live player record: one shared data asset for the run, also listed by the save system.
  PlayerData& playerData() const { return PlayerData::Instance(); }
  std::optional<LevelProgressionConfig> levelProgressionConfig;
  std::optional<DifficultyConfig> difficultyConfig;
  std::vector<LevelFile> difficultyDistributedLevels;
  std::vector<LevelFileOverrideEntry> levelFileOverrides;
  // Piece colours as "#RRGGBB"; a piece's fixedColor indexes this list. ColorMaterial(i) is its material.
  std::vector<std::string> colorMaterials;
  // Names of the piece and the cell marker templates (GameplayTemplates).
  std::string arrowIndicesPrefab = "Arrow";
  std::string tile = "BoardTile";

  // The material of colour i for the creature's body and parts (made once, shared); null outside the list.
  // A text that is not a colour gives white, with an error line.
  std::shared_ptr<Engine::Material> ColorMaterial(int index) const;
  int ColorMaterialCount() const { return static_cast<int>(colorMaterials.size()); }

  // The level file at a 0-based index: an override (while switched on), else onboarding, else the
  // distributed list in a cycle; none (logged) for a negative index or an empty distributed list.
  std::optional<LevelFile> GetLevel(int levelFileIndex) const;
  // By bucket membership first, then by the board size in the name (or, failing that, in the JSON).
  LevelDifficulty GetDifficulty(const LevelFile* levelFile) const;
  // The one rule every screen uses to show a level's difficulty. Past the onboarding count the level
  // file decides: the attempt's file when given, else the attempt's record by its area when given,
  // else the file at the index. Up to the count (inclusive) the onboarding presets decide.
  LevelDifficulty GetShownDifficulty(int levelIndex, const LevelFile* attemptFile = nullptr,
                                     const LevelData* attemptRecord = nullptr) const;
  void AddOverrideLevelFile(int overrideIndex, LevelFile levelFile);
  // The number of onboarding levels: up to it (inclusive) the presets decide the shown difficulty.
  int OnboardingCount() const;

  // Authoring: computes difficultyDistributedLevels from the pattern and the buckets; results only in the log.
  void PopulateDifficultyDistributedLevels();
  // Authoring checks of the stored list, each with its verdict in the log (the two tests also answer it).
  // Replays the computation level by level: pattern step, shaped or regular, Max before Min, refills.
  bool TestDifficultyPatternMatch() const;
  // Only checks that each level's difficulty is its step's Max or Min and that shaped levels stand where
  // the frequency puts them.
  bool SmokeTestPatternMatch() const;
  // Counts, repeats, shaped levels on Nightmare steps, and the bucket levels the list leaves out.
  void RecordLogLevelAnalysis() const;
  static std::optional<LevelDifficulty> GetLevelDifficultyFromBucket(const LevelFile* levelFile, const BucketMap& buckets);
  static std::optional<LevelDifficulty> GetShapedLevelDifficultyFromBucket(const LevelFile* levelFile,
                                                                           const BucketMap& buckets);

  // Until the switches' owners exist the defaults answer (overrides on, handcrafted switch 0).
  void SetLevelSwitches(std::shared_ptr<const ILevelSwitches> switches) { _switches = std::move(switches); }
  const ILevelSwitches& LevelSwitches() const;

  // Reads an asset's text (field by field); none with `error` set when it is not a database.
  static std::unique_ptr<Database> FromJson(std::string_view text, std::string* error = nullptr);

 private:
  // The computation's and the checks' preconditions, each failure logged.
  bool CheckAuthoringInputs() const;
  // The checks' preconditions: the computation's and a stored list.
  bool CheckStoredList() const;

  std::shared_ptr<const ILevelSwitches> _switches;
  mutable std::vector<std::shared_ptr<Engine::Material>> _colorMaterialCache;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::Database, "TolpaArrow", "Database");

template <>
struct Platform::Json::Schema<TolpaArrow::Database> {
  using T = TolpaArrow::Database;
  static constexpr auto members = std::make_tuple(
      Field("levelProgressionConfig", &T::levelProgressionConfig), Field("difficultyConfig", &T::difficultyConfig),
      Field("difficultyDistributedLevels", &T::difficultyDistributedLevels),
      Field("levelFileOverrides", &T::levelFileOverrides), Field("colorMaterials", &T::colorMaterials),
      Field("arrowIndicesPrefab", &T::arrowIndicesPrefab), Field("tile", &T::tile));
};
