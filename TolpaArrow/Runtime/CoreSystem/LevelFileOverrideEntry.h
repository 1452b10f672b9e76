// A level file that replaces the normal one at a 0-based level index.
#pragma once

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelFile.h"

namespace TolpaArrow {

struct LevelFileOverrideEntry {
  int overrideIndex = 0;
  LevelFile levelFile;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelFileOverrideEntry> {
  using T = TolpaArrow::LevelFileOverrideEntry;
  static constexpr auto members =
      std::make_tuple(Field("overrideIndex", &T::overrideIndex), Field("levelFile", &T::levelFile));
};
