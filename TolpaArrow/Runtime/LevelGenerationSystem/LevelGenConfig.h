// The boards a generator run describes; the settings asset assets/settings/LevelGenConfig.json by default.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"

namespace TolpaArrow {

struct LevelGenConfig {
  static constexpr const char* DEFAULT_ASSET = "LevelGenConfig";

  std::vector<LevelConfig> LevelConfigs;

  // The settings asset of that name; none, with an error line, when it is missing or not generator settings.
  static std::optional<LevelGenConfig> LoadAsset(std::string_view assetName = DEFAULT_ASSET);
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::LevelGenConfig> {
  using T = TolpaArrow::LevelGenConfig;
  static constexpr auto members = std::make_tuple(Field("LevelConfigs", &T::LevelConfigs));
};
