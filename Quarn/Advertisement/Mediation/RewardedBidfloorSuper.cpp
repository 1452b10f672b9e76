// The bid-floor rewarded side.
#include "Quarn/Advertisement/Mediation/RewardedBidfloorSuper.h"

#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/Advertisement/AdLoadPermission.h"

namespace Quarn::Advertisement::Mediation {

bool RewardedBidfloorSuper::CanLoad() const { return AdLoadPermission::CanLoadRewarded(); }

void RewardedBidfloorSuper::DisableAutoRetry(const std::string& adId) {
  Platform::Sdk::Mediation::IMediationSdk::Current().SetRewardedAdExtraParameter(adId, "disable_auto_retries", "true");
}

bool RewardedBidfloorSuper::Show(std::function<void()> onReceive) {
  AdUnitRewarded* unit = ShowBestUnit(nullptr);
  // Set after the show call: the SDK's show comes on a later frame.
  if (unit) unit->SetOnReceived(std::move(onReceive));
  return unit != nullptr;
}

}  // namespace Quarn::Advertisement::Mediation
