// Builders of the "ad_track" records the mediation ad module sends, filled from the SDK's ad and error
// info and the format's current opportunity.
#pragma once

#include <string_view>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"

namespace Quarn::Advertisement::Mediation {

class AdTrackMediation {
 public:
  static void TrackAdRequestEvent(EAdFormat adFormat, std::string_view adUnitId);
  static void TrackAdLoadSuccessEvent(EAdFormat adFormat, const AdInfoPtr& adInfo, double bidPrice);
  static void TrackAdLoadFailEvent(EAdFormat adFormat, std::string_view adUnitId, const ErrorInfoPtr& errorInfo);
  // "placement" is the recorded placement of the last full-screen request.
  static void TrackAdShowEvent(EAdFormat format, const AdInfoPtr& adInfo);
  static void TrackShowSuccessEvent(EAdFormat adFormat, const AdInfoPtr& adInfo);
  static void TrackAdShowFailEvent(EAdFormat adFormat, const ErrorInfoPtr& errorInfo);
  static void TrackAdClickEvent(EAdFormat adFormat, const AdInfoPtr& adInfo);
  static void TrackAdShowEndEvent(EAdFormat adFormat, const AdInfoPtr& adInfo);
};

}  // namespace Quarn::Advertisement::Mediation
