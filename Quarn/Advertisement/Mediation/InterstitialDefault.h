// The default provider's interstitial side: one unit with a fixed ad unit id, kept loaded.
#pragma once

#include <functional>
#include <string_view>

#include "Quarn/Advertisement/Mediation/AdUnitInterstitial.h"
#include "Quarn/Advertisement/Mediation/DefaultUnitProvider.h"
#include "Quarn/Advertisement/Mediation/IInterstitialProvider.h"

namespace Quarn::Advertisement::Mediation {

class InterstitialDefault final : public DefaultUnitProvider<AdUnitInterstitial>, public IInterstitialProvider {
 public:
  // Creates the unit and starts loading it.
  explicit InterstitialDefault(std::string_view adUnitId);

  EAdFormat Format() const override { return EAdFormat::Interstitial; }
  // A load request unless an ad is held, even while an earlier load is still out.
  void Load() override;
  // Not ready: runs onClose at once and answers false. `onDisplayed`, when given, runs when the ad is
  // on screen, before the show's opportunity moves on.
  bool Show(std::function<void()> onClose) override { return Show(std::move(onClose), nullptr); }
  bool Show(std::function<void()> onClose, std::function<void()> onDisplayed);

 private:
  std::function<void()> _onClosed;
};

}  // namespace Quarn::Advertisement::Mediation
