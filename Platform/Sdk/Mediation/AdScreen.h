// What the simulated mediation SDK has on screen, for the view that draws it and for tests: the
// full-screen ad in front of everything, and the banners.
#pragma once

#include <string>

#include "Platform/Sdk/Mediation/AdInfo.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Platform/Sdk/Mediation/MediationFormat.h"

namespace Platform::Sdk::Mediation {

struct FullscreenAdView {
  EMediationFormat format = EMediationFormat::Interstitial;
  AdInfoPtr info;
  double secondsShown = 0;
  // Rewarded: seconds until the reward (0 once granted); interstitial: until the close button.
  double secondsLeft = 0;
  bool rewardGranted = false;
  bool canClose = false;  // the close button is offered
  bool landingOpen = false;
};

struct BannerView {
  std::string adUnitId;
  EBannerPosition position = EBannerPosition::BottomCenter;
  bool visible = false;
  bool adaptive = false;  // the "adaptive_banner" extra parameter is "true": as wide as the screen
  AdInfoPtr creative;     // none until the first creative has loaded
  bool landingOpen = false;
};

}  // namespace Platform::Sdk::Mediation
