// GameplayUIRules: the decisions of the in-level screen and the result flow as plain functions (which
// controls show, what the difficulty reads, when an ad break or a free revive applies), so tests call
// them without a scene.
#pragma once

#include <string_view>

#include "TolpaArrow/Runtime/CoreSystem/InterAdsConfig.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

class Database;
class LevelRuntimeData;

class GameplayUIRules {
 public:
  // The top row of controls shows from the third level (0-based index 2) on.
  static bool TopButtonsShown(int levelIndex) { return levelIndex > 1; }
  // A booster's button shows once the level number (currentLevel + 1) reaches its 1-based unlock level.
  static bool BoosterShown(int currentLevel, int levelUnlock) { return currentLevel + 1 >= levelUnlock; }
  // Heart image i is full while i is below the hearts left.
  static bool HeartFull(int index, int currentHeart) { return index < currentHeart; }
  // "Hard", "Super Hard", "Nightmare"; empty for Normal (and anything else), which shows no label.
  static std::string_view DifficultyLabel(LevelDifficulty difficulty);
  static bool HasDifficultyLabel(LevelDifficulty difficulty) { return !DifficultyLabel(difficulty).empty(); }
  // The attempt's shown difficulty by the database's one rule. Past the onboarding levels an attempt with
  // neither a level file nor a level record (a picked file that did not parse) is Normal: the file at its
  // index is another level. No database: Normal.
  static LevelDifficulty AttemptDifficulty(const Database* database, const LevelRuntimeData& attempt);

  // The ad-break thresholds are 0-based indexes: at or above the threshold the break comes first.
  // A win compares the index of the level just won; a restart and a return to the menu the index played.
  static bool BreakBeforeWin(int wonIndex, const InterAdsConfig& config) { return wonIndex >= config.minWinLevel; }
  static bool BreakBeforeReplay(int currentLevel, const InterAdsConfig& config) {
    return currentLevel >= config.minReplayLevel;
  }
  static bool BreakBeforeMenu(int currentLevel, const InterAdsConfig& config) {
    return currentLevel >= config.minLoseLevel;
  }
  // A revive costs no ad while the free-to-play level (a level number; 0 or below: never) reaches the
  // attempt's level number.
  static bool IsFreeRevive(int freeToPlayLevel, int levelNumber) {
    return freeToPlayLevel > 0 && freeToPlayLevel >= levelNumber;
  }
  // After a win the player returns to the menu once the new current level (0-based) reaches the threshold.
  static bool ReturnsToMenu(int nextLevelIndex, int noReturnToMenuLevel) { return nextLevelIndex >= noReturnToMenuLevel; }
};

}  // namespace TolpaArrow
