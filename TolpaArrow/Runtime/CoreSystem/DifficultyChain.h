// Counts of levels per difficulty (kept in the asset; nothing reads it).
#pragma once

#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyCount.h"

namespace TolpaArrow {

struct DifficultyChain {
  std::vector<DifficultyCount> Counts;
  std::vector<DifficultyCount> TotalCounts;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyChain> {
  using T = TolpaArrow::DifficultyChain;
  static constexpr auto members = std::make_tuple(Field("Counts", &T::Counts), Field("TotalCounts", &T::TotalCounts));
};
