// The part of a level file read when its name carries no board size.
#pragma once

#include "Platform/Json/Json.h"

namespace TolpaArrow {

struct LevelDataJson {
  int XSize = 0;
  int YSize = 0;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelDataJson> {
  using T = TolpaArrow::LevelDataJson;
  static constexpr auto members = std::make_tuple(Field("XSize", &T::XSize), Field("YSize", &T::YSize));
};
