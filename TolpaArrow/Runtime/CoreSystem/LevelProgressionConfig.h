// Onboarding levels and presets, the difficulty pattern, the buckets and their board-area cutoffs.
#pragma once

#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyChain.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyPreset.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyRange.h"
#include "TolpaArrow/Runtime/CoreSystem/LevelBucket.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

namespace TolpaArrow {

struct LevelProgressionConfig {
  std::vector<LevelFile> OnboardingLevels;
  std::vector<DifficultyPreset> OnboardingDifficulties;
  std::vector<LevelFile> Levels;        // the full set, for the developer run over every level
  std::vector<LevelFile> ShapedLevels;  // kept in the asset; nothing reads it
  int ShapedLevelFrequency = 0;         // one shaped level after every this many regular ones; below 1 never
  std::vector<LevelFile> DailyLevels;   // kept in the asset; nothing reads it
  std::vector<DifficultyRange> DifficultyPattern;
  TolpaArrow::DifficultyChain DifficultyChain;  // kept in the asset; nothing reads it
  std::vector<int> BucketCutoffs;       // ascending board areas between difficulties
  std::vector<LevelBucket> LevelBuckets;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelProgressionConfig> {
  using T = TolpaArrow::LevelProgressionConfig;
  static constexpr auto members = std::make_tuple(
      Field("OnboardingLevels", &T::OnboardingLevels), Field("OnboardingDifficulties", &T::OnboardingDifficulties),
      Field("Levels", &T::Levels), Field("ShapedLevels", &T::ShapedLevels),
      Field("ShapedLevelFrequency", &T::ShapedLevelFrequency), Field("DailyLevels", &T::DailyLevels),
      Field("DifficultyPattern", &T::DifficultyPattern), Field("DifficultyChain", &T::DifficultyChain),
      Field("BucketCutoffs", &T::BucketCutoffs), Field("LevelBuckets", &T::LevelBuckets));
};
