// One piece of a level: head direction, head cell, body cells head first, bend count and fixed colour.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

struct ArrowData {
  std::int32_t Dx = 0;
  std::int32_t Dy = 0;
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::vector<std::int32_t> Indices;
  std::int32_t BendCount = 0;
  std::int32_t fixedColor = -1;  // -1: a random colour is picked when the piece is built

  bool operator==(const ArrowData&) const = default;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::ArrowData> {
  using T = TolpaArrow::ArrowData;
  static constexpr auto members = std::make_tuple(
      Field("Dx", &T::Dx), Field("Dy", &T::Dy), Field("X", &T::X), Field("Y", &T::Y), Field("Indices", &T::Indices),
      Field("BendCount", &T::BendCount), Field("fixedColor", &T::fixedColor));
};
