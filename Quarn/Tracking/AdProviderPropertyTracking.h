// Reports which ad provider is in use as the analytics user property "ad_provider".
#pragma once

#include <string_view>

#include "Quarn/AdTypes.h"

namespace Quarn {

class AdProviderPropertyTracking {
 public:
  static constexpr std::string_view AD_PROVIDER_PROPERTY = "ad_provider";

  // The provider's name in snake case: "mediation_default", "mediation_bidfloor_super" ...
  static void TrackAdProvider(EAdProvider adProvider);
};

}  // namespace Quarn
