// The in-level screen's rules.
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"

#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"

namespace TolpaArrow {

// Turns a difficulty into its label and picks the difficulty an attempt shows, keeping no state
// between calls. The empty view from the default case is what HasDifficultyLabel tests for.
std::string_view GameplayUIRules::DifficultyLabel(LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Hard:
      return "Hard";
    case LevelDifficulty::SuperHard:
      return "Super Hard";
    case LevelDifficulty::Nightmare:
      return "Nightmare";
    default:
      return {};
  }
}

LevelDifficulty GameplayUIRules::AttemptDifficulty(const Database* database, const LevelRuntimeData& attempt) {
  if (!database) return LevelDifficulty::Normal;
  // A file that is held but not present counts as none; both pointers borrow from the attempt.
  const LevelFile* file = attempt.levelFile && attempt.levelFile->IsPresent() ? &*attempt.levelFile : nullptr;
  const LevelData* record = attempt.levelData ? &*attempt.levelData : nullptr;
  // With an OnboardingCount of 5, index 5 still reaches the database without either source, while
  // index 6 gives Normal.
  if (attempt.levelIndex > database->OnboardingCount() && !file && !record) return LevelDifficulty::Normal;
  return database->GetShownDifficulty(attempt.levelIndex, file, record);
}

}  // namespace TolpaArrow
