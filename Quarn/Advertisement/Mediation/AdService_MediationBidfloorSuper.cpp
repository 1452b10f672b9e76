// The stand-alone bid-floor ad service.
#include "Quarn/Advertisement/Mediation/AdService_MediationBidfloorSuper.h"

#include "Engine/Core/Runtime.h"
#include "Quarn/Advertisement/Mediation/EditorAdDataProvider.h"

namespace Quarn::Advertisement::Mediation {

// Creates a new provider, hands it the scene's bid-floor configuration if a holder is found, then
// starts it; Configure comes first so that Init runs with the settings in place.
void AdService_MediationBidfloorSuper::Init() {
  _provider = std::make_unique<AdMediationBidfloorSuper>();
  if (const auto* holder = Engine::FindFirstObjectOfType<EditorAdDataProvider>()) _provider->Configure(holder->adData.BidfloorConfig);
  _provider->Init();
}

}  // namespace Quarn::Advertisement::Mediation
