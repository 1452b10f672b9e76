// Look-up of a difficulty's presentation item.
#include "TolpaArrow/Runtime/CoreSystem/DifficultyConfig.h"

namespace TolpaArrow {

const DifficultyConfigItem* DifficultyConfig::GetConfigItem(LevelDifficulty difficulty) const {
  for (const auto& item : ConfigItems) {
    if (item.difficulty == difficulty) return &item;
  }
  return nullptr;
}

}  // namespace TolpaArrow
