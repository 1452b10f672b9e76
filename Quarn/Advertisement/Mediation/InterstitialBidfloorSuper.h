// The bid-floor mode's interstitial side: a default unit and a ladder of floor-priced units.
#pragma once

#include <functional>
#include <string>

#include "Quarn/Advertisement/Mediation/AdUnitInterstitial.h"
#include "Quarn/Advertisement/Mediation/AdUnitProviderBase.h"
#include "Quarn/Advertisement/Mediation/IInterstitialProvider.h"

namespace Quarn::Advertisement::Mediation {

class InterstitialBidfloorSuper final : public AdUnitProviderBase<AdUnitInterstitial>, public IInterstitialProvider {
 public:
  EAdFormat Format() const override { return EAdFormat::Interstitial; }
  bool CanLoad() const override;
  // The SDK's interstitial extra parameter "disable_auto_retries" = "true" for the unit.
  void DisableAutoRetry(const std::string& adId) override;
  // Whether a unit was shown; `onClose` runs when it closes. With nothing ready it is not run.
  bool Show(std::function<void()> onClose) override { return ShowBestUnit(std::move(onClose)) != nullptr; }
};

}  // namespace Quarn::Advertisement::Mediation
