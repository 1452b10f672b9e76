// The bid-floor mode's rewarded side: a default unit and a ladder of floor-priced units.
#pragma once

#include <functional>
#include <string>

#include "Quarn/Advertisement/Mediation/AdUnitProviderBase.h"
#include "Quarn/Advertisement/Mediation/AdUnitRewarded.h"
#include "Quarn/Advertisement/Mediation/IRewardedVideoProvider.h"

namespace Quarn::Advertisement::Mediation {

class RewardedBidfloorSuper final : public AdUnitProviderBase<AdUnitRewarded>, public IRewardedVideoProvider {
 public:
  EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
  bool CanLoad() const override;
  // The SDK's rewarded extra parameter "disable_auto_retries" = "true" for the unit.
  void DisableAutoRetry(const std::string& adId) override;
  // Whether a unit was shown; `onReceive` runs once when its ad grants the reward. With nothing ready
  // nothing runs.
  bool Show(std::function<void()> onReceive) override;
};

}  // namespace Quarn::Advertisement::Mediation
