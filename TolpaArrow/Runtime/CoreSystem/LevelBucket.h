// The level files of one difficulty: regular levels and shaped levels.
#pragma once

#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

namespace TolpaArrow {

struct LevelBucket {
  LevelDifficulty Difficulty = LevelDifficulty::Normal;
  float MinCellCount = 0;  // kept for designers; nothing reads it
  float MaxCellCount = 0;  // kept for designers; nothing reads it
  std::vector<LevelFile> Levels;
  std::vector<LevelFile> ShapedLevels;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelBucket> {
  using T = TolpaArrow::LevelBucket;
  static constexpr auto members =
      std::make_tuple(Field("Difficulty", &T::Difficulty), Field("MinCellCount", &T::MinCellCount),
                      Field("MaxCellCount", &T::MaxCellCount), Field("Levels", &T::Levels),
                      Field("ShapedLevels", &T::ShapedLevels));
};
