// An interstitial mediation ad unit.
#pragma once

#include "Quarn/Advertisement/Mediation/AdUnit.h"

namespace Quarn::Advertisement::Mediation {

// Plugs the interstitial format into AdUnit by overriding its readiness, load and show hooks, with
// a show delay of zero.
class AdUnitInterstitial : public AdUnit {
 public:
  EAdFormat Format() const override { return EAdFormat::Interstitial; }

 protected:
  bool IsReadyInternal() const override;
  void InternalLoad() override;
  void InternalShow() override;
  float ShowDelay() const override { return 0; }
};

}  // namespace Quarn::Advertisement::Mediation
