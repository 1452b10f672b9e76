// The ad service's console category.
#include "Quarn/Advertisement/AdServiceDebugger.h"

#include <functional>
#include <utility>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/console/DeveloperAction.h"

namespace Quarn {
namespace {

// Builds the console's buttons and fields from the ad service registered at the time of the read.
// Service buttons look the service up again when pressed and do nothing if it has gone, so a list
// that outlives its service holds no stale pointer. The not-ready buttons bypass the service and
// report straight to AdStatic.
const char* TrueFalse(bool value) { return value ? "True" : "False"; }

// A button acting on the service registered when it is pressed, which may not be the one listed.
DebuggerButton ServiceButton(const char* name, std::function<void(IAdService&)> act) {
  return DebuggerButton(name, DeveloperAction(name, [act = std::move(act)] {
                          if (IAdService::Exist()) act(*IAdService::Global());
                        }));
}

DebuggerButton NotReadyButton(const char* name, EAdFormat format) {
  return DebuggerButton(name, DeveloperAction(name, [format] {
                          // Subject to the throttle in AdStatic, which both formats share:
                          // pressing one button soon after the other reports nothing.
                          AdStatic::RaiseAdShowFailNotReady(AdServiceDebugger::NOT_READY_PLACEMENT, format);
                        }));
}

}  // namespace

std::vector<DebuggerButton> AdServiceDebugger::Buttons() const {
  // Hides the not-ready buttons as well, though they do not need a service.
  if (!IAdService::Exist()) return {};
  // The show buttons pass empty lambdas, not null functions, so the callbacks can be called. They
  // also overwrite the current placement in AdStatic with the test one.
  return {
      ServiceButton("Show Interstitial", [](IAdService& ads) { ads.ShowInterstitial(SHOW_PLACEMENT, [] {}); }),
      NotReadyButton("Raise Interstitial NotReady", EAdFormat::Interstitial),
      ServiceButton("Show Rewarded Video", [](IAdService& ads) { ads.ShowRewardedVideo(SHOW_PLACEMENT, [] {}); }),
      NotReadyButton("Raise Rewarded Video NotReady", EAdFormat::RewardedVideo),
      ServiceButton("Show Banner", [](IAdService& ads) { ads.ShowBanner(); }),
      ServiceButton("Hide Banner", [](IAdService& ads) { ads.HideBanner(); }),
      ServiceButton("Destroy Banner", [](IAdService& ads) { ads.DestroyBanner(); }),
  };
}

std::vector<DebuggerField> AdServiceDebugger::Fields() const {
  if (!IAdService::Exist()) return {{"AdService", "Not Exist"}};
  const IAdService& ads = *IAdService::Global();
  return {
      {"Is Interstitial Ready", TrueFalse(ads.IsInterstitialReady())},
      {"Is Rewarded Video Ready", TrueFalse(ads.IsRewardedVideoReady())},
      {"Is Banner Showing", TrueFalse(ads.IsBannerShowing())},
  };
}

std::vector<DebuggerObjectField> AdServiceDebugger::ObjectFields() const {
  return {DebuggerObjectField("AdService", IAdService::Global())};
}

}  // namespace Quarn
