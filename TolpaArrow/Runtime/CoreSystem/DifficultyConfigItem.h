// How one difficulty is presented: icons, colour and text.
#pragma once

#include <string>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDifficulty.h"

namespace TolpaArrow {

struct DifficultyConfigItem {
  LevelDifficulty difficulty = LevelDifficulty::Normal;
  std::string icon;      // sprite name under assets/sprites/
  std::string color;     // "#RRGGBB" or "#RRGGBBAA"
  std::string homeIcon;  // sprite name under assets/sprites/
  std::string textDisplay;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyConfigItem> {
  using T = TolpaArrow::DifficultyConfigItem;
  static constexpr auto members =
      std::make_tuple(Field("difficulty", &T::difficulty), Field("icon", &T::icon), Field("color", &T::color),
                      Field("homeIcon", &T::homeIcon), Field("textDisplay", &T::textDisplay));
};
