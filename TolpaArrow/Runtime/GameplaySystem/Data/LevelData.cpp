// The level record's own difficulty rule.
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

#include <stdexcept>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"

namespace TolpaArrow {

LevelDifficulty LevelData::CalculateDifficulty(const std::vector<int>& bucketCutoffs) const {
  return DifficultyForArea(Area(), bucketCutoffs);
}

LevelDifficulty LevelData::CalculateDifficulty() const {
  static const std::vector<int> none;
  try {
    const Database& database = Database::Instance();
    return CalculateDifficulty(database.levelProgressionConfig ? database.levelProgressionConfig->BucketCutoffs : none);
  } catch (const std::runtime_error& missing) {
    // The screen asking still shows a level: without the database it shows no difficulty mark.
    Platform::Log::Error(missing.what());
    return LevelDifficulty::Normal;
  }
}

}  // namespace TolpaArrow
