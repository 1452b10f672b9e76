// The stand-alone ad service of the bid-floor provider. Its configuration comes from the first
// EditorAdDataProvider in the scene; without one the provider logs "Config is null" and serves no ads
// (the mediation master is the service that reads the remote configuration).
#pragma once

#include <memory>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/Mediation/AdMediationBidfloorSuper.h"

namespace Quarn::Advertisement::Mediation {

class AdService_MediationBidfloorSuper : public AdServiceBase {
 public:
  void Init() override;
  AdMediationBidfloorSuper* BidfloorProvider() const { return _provider.get(); }

 protected:
  IAdProvider* Provider() const override { return _provider.get(); }

 private:
  std::unique_ptr<AdMediationBidfloorSuper> _provider;
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdService_MediationBidfloorSuper, "Quarn.Advertisement.Mediation",
                "AdService_MediationBidfloorSuper");
