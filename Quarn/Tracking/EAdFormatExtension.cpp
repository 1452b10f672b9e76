// Ad format names for analytics.
#include "Quarn/Tracking/EAdFormatExtension.h"

namespace Quarn {

// The names are spelt out instead of derived from the enumerators, so AppOpen gives "open_ad";
// None leaves the switch for the shared final return.
std::string EAdFormatExtension::ToTrackingString(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial: return "interstitial";
    case EAdFormat::RewardedVideo: return "rewarded_video";
    case EAdFormat::Banner: return "banner";
    case EAdFormat::AppOpen: return "open_ad";
    case EAdFormat::None: break;
  }
  return "unknown";
}

}  // namespace Quarn
