// The level record: board size and pieces; cell index = x + y * XSize.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/ArrowData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

struct LevelData {
  std::int32_t XSize = 0;
  std::int32_t YSize = 0;
  std::vector<ArrowData> Arrows;

  // Computed in 64 bits: a record built in code is not bound by the reader's size limit.
  std::int64_t Area() const { return static_cast<std::int64_t>(XSize) * static_cast<std::int64_t>(YSize); }

  // The difficulty by board area, with the shared database's ascending BucketCutoffs; Normal (logged)
  // when the database asset is missing.
  LevelDifficulty CalculateDifficulty() const;
  // The same rule with the cutoffs given.
  LevelDifficulty CalculateDifficulty(const std::vector<int>& bucketCutoffs) const;

  bool operator==(const LevelData&) const = default;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelData> {
  using T = TolpaArrow::LevelData;
  static constexpr auto members =
      std::make_tuple(Field("XSize", &T::XSize), Field("YSize", &T::YSize), Field("Arrows", &T::Arrows));
};
