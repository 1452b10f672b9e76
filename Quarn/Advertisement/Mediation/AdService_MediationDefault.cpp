// The stand-alone default ad service.
#include "Quarn/Advertisement/Mediation/AdService_MediationDefault.h"

#include "Quarn/AdDebugger.h"
#include "Quarn/Advertisement/Mediation/AdConfig_MediationDefault.h"

namespace Quarn::Advertisement::Mediation {

// Reads the ad unit ids from the settings asset and starts a provider with them. The member
// receives the provider only once its ids are set, and a missing asset returns early, leaving
// _provider as it was.
void AdService_MediationDefault::Init() {
  const AdConfig_MediationDefault* config = AdConfig_MediationDefault::Instance();
  if (!config) {
    AdDebugger::LogError("AdService_MediationDefault.Init: no AdConfig_MediationDefault settings asset; no ads this run");
    return;
  }
  auto provider = std::make_unique<AdMediationDefault>();
  provider->ADUnitData = config->AdUnitData();
  _provider = std::move(provider);
  _provider->Init();
}

}  // namespace Quarn::Advertisement::Mediation
