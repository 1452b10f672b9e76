// Sends every paid impression, straight on the SDKs, to analytics ("paid_ad_impression" and
// "ad_impression") and to attribution (an ad-revenue record), then raises MediationAdImpressionEvent.
#pragma once

#include <memory>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn::Advertisement::Mediation {

class AdRevenueTracking {
 public:
  // Subscribes, directly on the mediation SDK, to the revenue paid of the three formats.
  AdRevenueTracking();
  AdRevenueTracking(const AdRevenueTracking&) = delete;
  AdRevenueTracking& operator=(const AdRevenueTracking&) = delete;

  // Nothing without ad info.
  void ImpressionSuccessEvent(const AdInfoPtr& adInfo, EAdFormat adFormat);
  // The parameters of the last report.
  const AnalyticsParameters& LastParameters() const { return _parameters; }

 private:
  AnalyticsParameters _parameters;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
