// One step of the difficulty pattern: the Max bucket is preferred, the Min bucket is the fallback.
#pragma once

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

struct DifficultyRange {
  LevelDifficulty Min = LevelDifficulty::Normal;
  LevelDifficulty Max = LevelDifficulty::Normal;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyRange> {
  using T = TolpaArrow::DifficultyRange;
  static constexpr auto members = std::make_tuple(Field("Min", &T::Min), Field("Max", &T::Max));
};
