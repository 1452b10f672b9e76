// A running count of levels of one difficulty (kept in the asset; nothing reads it).
#pragma once

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

struct DifficultyCount {
  LevelDifficulty Difficulty = LevelDifficulty::Normal;
  int CumulativeCount = 0;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyCount> {
  using T = TolpaArrow::DifficultyCount;
  static constexpr auto members =
      std::make_tuple(Field("Difficulty", &T::Difficulty), Field("CumulativeCount", &T::CumulativeCount));
};
