// The interstitial unit's SDK calls.
#include "Quarn/Advertisement/Mediation/AdUnitInterstitial.h"

#include "Platform/Sdk/Mediation/IMediationSdk.h"

namespace Quarn::Advertisement::Mediation {

using Platform::Sdk::Mediation::IMediationSdk;

// Binds the unit's ready, load and show steps to the SDK's interstitial calls. Each asks for the
// current SDK anew and passes the unit's ad id.
bool AdUnitInterstitial::IsReadyInternal() const { return IMediationSdk::Current().IsInterstitialReady(AdId()); }
void AdUnitInterstitial::InternalLoad() { IMediationSdk::Current().LoadInterstitial(AdId()); }
void AdUnitInterstitial::InternalShow() { IMediationSdk::Current().ShowInterstitial(AdId()); }

}  // namespace Quarn::Advertisement::Mediation
