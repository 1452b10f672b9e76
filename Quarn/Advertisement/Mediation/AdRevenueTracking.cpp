// The revenue reports of paid impressions.
#include "Quarn/Advertisement/Mediation/AdRevenueTracking.h"

#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Platform/Sdk/Attribution/AttributionSdk.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/Tracking/EAdFormatExtension.h"

namespace Quarn::Advertisement::Mediation {

namespace Sdk = Platform::Sdk::Mediation;

AdRevenueTracking::AdRevenueTracking() {
  auto& sdk = Sdk::IMediationSdk::Current();
  // The SDK's callback brings an ad unit id and the info but no format, so each subscription keeps
  // its own copy of the format. The inner lambda copies all it needs, since listen itself ends
  // with the constructor; the weak _life guards this.
  const auto listen = [this](Sdk::AdEvent& event, EAdFormat format) {
    event.Add([this, format, life = std::weak_ptr<int>(_life)](const std::string&, const AdInfoPtr& info) {
      if (life.lock()) ImpressionSuccessEvent(info, format);
    });
  };
  listen(sdk.Interstitial().OnAdRevenuePaidEvent, EAdFormat::Interstitial);
  listen(sdk.Rewarded().OnAdRevenuePaidEvent, EAdFormat::RewardedVideo);
  listen(sdk.Banner().OnAdRevenuePaidEvent, EAdFormat::Banner);
}

void AdRevenueTracking::ImpressionSuccessEvent(const AdInfoPtr& adInfo, EAdFormat adFormat) {
  if (!adInfo) return;
  const double revenue = adInfo->revenue;
  const bool fullscreen = adFormat == EAdFormat::Interstitial || adFormat == EAdFormat::RewardedVideo;
  // The ads position applies only to full-screen ads; a banner reports an empty placement.
  const std::string placement = fullscreen ? AdStatic::GetAdsPosition() : std::string();
  const std::string format = EAdFormatExtension::ToTrackingString(adFormat);
  // Replaced as a whole on each impression, so nothing is left from the previous one, and both
  // analytics events below get identical values. The value is the revenue of this one impression,
  // not an eCPM: 0.002 is sent as 0.002.
  _parameters = {{"ad_platform", "MEDIATION"},
                 {"currency", "USD"},
                 {"value", revenue},
                 {"ad_unit_name", adInfo->adUnitIdentifier},
                 {"ad_network", adInfo->networkName},
                 {"ad_format", format},
                 {"placement", placement},
                 {"ad_unit_network_id", adInfo->networkPlacement}};
  auto& analytics = Platform::Sdk::Analytics::AnalyticsSdk::Default();
  analytics.LogEvent("paid_ad_impression", _parameters);
  analytics.LogEvent("ad_impression", _parameters);

  // The attribution record names the format where the analytics events name the placement.
  Platform::Sdk::Attribution::AdRevenue report;
  report.source = "mediation_sdk";
  report.revenue = revenue;
  report.currency = "USD";
  report.network = adInfo->networkName;
  report.adUnit = adInfo->adUnitIdentifier;
  // For a banner this holds the format's tracking text, although the analytics placement is empty.
  report.placement = format;
  Platform::Sdk::Attribution::AttributionSdk::Default().TrackAdRevenue(report);

  // Raised last, so both analytics events and the attribution record have been handed over before
  // a handler runs. Handlers get the shared ad info and the format as an enum, not the tracking
  // text.
  MediationAdImpressionEvent event;
  event.AdInfo = adInfo;
  event.AdFormat = adFormat;
  EventBus<MediationAdImpressionEvent>::Raise(event);
}

}  // namespace Quarn::Advertisement::Mediation
