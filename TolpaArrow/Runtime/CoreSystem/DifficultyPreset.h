// The difficulty shown for an onboarding level, by its 1-based level number.
#pragma once

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

struct DifficultyPreset {
  int Level = 0;
  LevelDifficulty Difficulty = LevelDifficulty::Normal;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyPreset> {
  using T = TolpaArrow::DifficultyPreset;
  static constexpr auto members = std::make_tuple(Field("Level", &T::Level), Field("Difficulty", &T::Difficulty));
};
