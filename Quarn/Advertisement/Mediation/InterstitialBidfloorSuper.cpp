// The bid-floor interstitial side.
#include "Quarn/Advertisement/Mediation/InterstitialBidfloorSuper.h"

#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/Advertisement/AdLoadPermission.h"

namespace Quarn::Advertisement::Mediation {

// Supplies the interstitial-specific steps of the shared ladder provider: load permission is asked
// afresh at each call, and automatic retries are switched off per ad unit id.
bool InterstitialBidfloorSuper::CanLoad() const { return AdLoadPermission::CanLoadInterstitial(); }

void InterstitialBidfloorSuper::DisableAutoRetry(const std::string& adId) {
  Platform::Sdk::Mediation::IMediationSdk::Current().SetInterstitialExtraParameter(adId, "disable_auto_retries", "true");
}

}  // namespace Quarn::Advertisement::Mediation
