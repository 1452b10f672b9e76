// An ad format's name in analytics: "interstitial", "rewarded_video", "banner", "open_ad".
#pragma once

#include <string>

#include "Quarn/AdTypes.h"

namespace Quarn {

struct EAdFormatExtension {
  // Any other value (None included) is "unknown".
  static std::string ToTrackingString(EAdFormat format);
};

}  // namespace Quarn
