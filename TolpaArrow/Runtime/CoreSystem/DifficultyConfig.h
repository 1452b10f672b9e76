// The presentation table of the difficulties.
#pragma once

#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyConfigItem.h"

namespace TolpaArrow {

struct DifficultyConfig {
  std::vector<DifficultyConfigItem> ConfigItems;

  // The first item of that difficulty, or none.
  const DifficultyConfigItem* GetConfigItem(LevelDifficulty difficulty) const;
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::DifficultyConfig> {
  using T = TolpaArrow::DifficultyConfig;
  static constexpr auto members = std::make_tuple(Field("ConfigItems", &T::ConfigItems));
};
