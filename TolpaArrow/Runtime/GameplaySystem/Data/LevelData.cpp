// The level record's own difficulty rule.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace TolpaArrow {

LevelDifficulty LevelData::CalculateDifficulty(const std::vector<int>& bucketCutoffs) const {
  return DifficultyForArea(Area(), bucketCutoffs);
}

}  // namespace TolpaArrow
