// The levels from which an interstitial follows a win, a loss and a restart.
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/PrintableConfig.h"

namespace TolpaArrow {

// Each is compared with the 0-based currentLevel: at or above it, an ad break precedes the step.
struct InterAdsConfig : PrintableConfig<InterAdsConfig> {
  int minWinLevel = 0;
  int minLoseLevel = 0;
  int minReplayLevel = 0;

  bool operator==(const InterAdsConfig&) const = default;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::InterAdsConfig, "TolpaArrow.Runtime.CoreSystem", "InterAdsConfig");

template <>
struct Platform::Json::Schema<TolpaArrow::InterAdsConfig> {
  using T = TolpaArrow::InterAdsConfig;
  static constexpr auto members = std::make_tuple(Field("minWinLevel", &T::minWinLevel),
                                                  Field("minLoseLevel", &T::minLoseLevel),
                                                  Field("minReplayLevel", &T::minReplayLevel));
};
