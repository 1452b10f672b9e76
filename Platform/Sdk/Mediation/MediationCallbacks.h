// The callback events of the simulated mediation SDK, one set per format. Each names the ad unit it
// concerns first; every one arrives inside the SDK's Pump on the frame thread, never inside the call that
// caused it.
#pragma once

#include <string>

#include "Platform/Sdk/Mediation/AdInfo.h"
#include "Platform/Sdk/Mediation/Callbacks.h"
#include "Platform/Sdk/Mediation/ErrorInfo.h"
#include "Platform/Sdk/Mediation/Reward.h"

namespace Platform::Sdk::Mediation {

using AdEvent = Callbacks<const std::string&, const AdInfoPtr&>;
using AdErrorEvent = Callbacks<const std::string&, const ErrorInfoPtr&>;
using AdDisplayErrorEvent = Callbacks<const std::string&, const ErrorInfoPtr&, const AdInfoPtr&>;
using AdRewardEvent = Callbacks<const std::string&, const Reward&, const AdInfoPtr&>;

// Interstitial and rewarded ads. A show that the SDK accepts ends with exactly one hidden or one display
// failed; a reward always comes before its ad's hidden.
struct FullscreenCallbacks {
  AdEvent OnAdLoadedEvent{"OnAdLoadedEvent"};
  AdErrorEvent OnAdLoadFailedEvent{"OnAdLoadFailedEvent"};
  AdEvent OnAdDisplayedEvent{"OnAdDisplayedEvent"};
  AdDisplayErrorEvent OnAdDisplayFailedEvent{"OnAdDisplayFailedEvent"};
  AdEvent OnAdHiddenEvent{"OnAdHiddenEvent"};
  AdEvent OnAdClickedEvent{"OnAdClickedEvent"};
  AdEvent OnAdRevenuePaidEvent{"OnAdRevenuePaidEvent"};
  // Rewarded ads only.
  AdRewardEvent OnAdReceivedRewardEvent{"OnAdReceivedRewardEvent"};
};

// Banners. Loaded comes with every refresh; revenue paid with every impression (a loaded creative seen
// while the banner is shown); expanded and collapsed bracket the landing page a click opens.
struct BannerCallbacks {
  AdEvent OnAdLoadedEvent{"OnBannerAdLoadedEvent"};
  AdErrorEvent OnAdLoadFailedEvent{"OnBannerAdLoadFailedEvent"};
  AdEvent OnAdClickedEvent{"OnBannerAdClickedEvent"};
  AdEvent OnAdExpandedEvent{"OnBannerAdExpandedEvent"};
  AdEvent OnAdCollapsedEvent{"OnBannerAdCollapsedEvent"};
  AdEvent OnAdRevenuePaidEvent{"OnBannerAdRevenuePaidEvent"};
};

}  // namespace Platform::Sdk::Mediation
