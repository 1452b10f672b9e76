// Difficulty names and the area rule shared by the database and the level record.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

#include <algorithm>

namespace TolpaArrow {

// Holds two stateless lookups: a difficulty becomes its name, and a board area becomes a
// difficulty through a list of cutoffs.
std::string ToText(LevelDifficulty difficulty) {
  switch (difficulty) {
    case LevelDifficulty::Normal: return "Normal";
    case LevelDifficulty::Hard: return "Hard";
    case LevelDifficulty::SuperHard: return "SuperHard";
    case LevelDifficulty::Nightmare: return "Nightmare";
  }
  return std::to_string(static_cast<std::int32_t>(difficulty));
}

LevelDifficulty DifficultyForArea(std::int64_t area, const std::vector<int>& bucketCutoffs) {
  std::size_t position = bucketCutoffs.size();
  for (std::size_t i = 0; i < bucketCutoffs.size(); ++i) {
    // Takes the first match in list order, so the cutoffs need to be ascending.
    if (static_cast<std::int64_t>(bucketCutoffs[i]) > area) {
      position = i;
      break;
    }
  }
  // With cutoffs 100, 200, 300, 400, 500, area 450 stops at position 4 and is held to 3,
  // Nightmare; an empty list gives 0, Normal.
  return static_cast<LevelDifficulty>(std::min<std::size_t>(position, LEVEL_DIFFICULTY_COUNT - 1));
}

}  // namespace TolpaArrow
