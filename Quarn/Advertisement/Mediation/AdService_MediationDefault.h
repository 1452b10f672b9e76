// The stand-alone ad service of the default provider: its ad unit ids come from the settings asset
// AdConfig_MediationDefault. Without the asset it stays without a provider, as the ad-service base
// answers before start-up.
#pragma once

#include <memory>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/Mediation/AdMediationDefault.h"

namespace Quarn::Advertisement::Mediation {

class AdService_MediationDefault : public AdServiceBase {
 public:
  void Init() override;
  AdMediationDefault* DefaultProvider() const { return _provider.get(); }

 protected:
  IAdProvider* Provider() const override { return _provider.get(); }

 private:
  std::unique_ptr<AdMediationDefault> _provider;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdService_MediationDefault, "Quarn.Advertisement.Mediation",
                "AdService_MediationDefault");
