// One booster of the unlock table: which booster, and the level number from which its button shows.
#pragma once

#include <cstdint>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/EnumNames.h"

namespace TolpaArrow {

struct Booster {
  enum class BoosterType : std::int32_t { Hint = 0, Grid = 1 };

  BoosterType boosterType = BoosterType::Hint;
  // 1-based level number.
  int levelUnlock = 0;

  bool operator==(const Booster&) const = default;
};

}  // namespace TolpaArrow

TOLPA_ENUM_NAMES(TolpaArrow::Booster::BoosterType, {TolpaArrow::Booster::BoosterType::Hint, "Hint"},
                 {TolpaArrow::Booster::BoosterType::Grid, "Grid"});

template <>
struct Platform::Json::Schema<TolpaArrow::Booster> {
  using T = TolpaArrow::Booster;
  static constexpr auto members =
      std::make_tuple(Field("boosterType", &T::boosterType), Field("levelUnlock", &T::levelUnlock));
};
