// The provider's interstitial units, as the ad console lists them.
#pragma once

#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn::Advertisement::Mediation {

class AdUnit;

class IDebuggerInterstitialProvider : public IGlobalService<IDebuggerInterstitialProvider> {
 public:
  // Empty before the mediation SDK has initialised.
  std::vector<AdUnit*> Ids() const { return InterstitialUnits(); }

 protected:
  // A hook of its own, so one provider can list both formats through the two interfaces.
  virtual std::vector<AdUnit*> InterstitialUnits() const = 0;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::IDebuggerInterstitialProvider, "Quarn.Advertisement.Mediation", "IDebuggerInterstitialProvider");
