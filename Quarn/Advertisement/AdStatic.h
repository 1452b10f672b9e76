// The shared ad state of the run: the provider in use, the placement and format of the last full-screen
// show request, whether a full-screen ad is up, and the throttle of not-ready reports.
#pragma once

#include <string>
#include <string_view>

#include "Quarn/AdTypes.h"

namespace Quarn {

class AdStatic {
 public:
  static constexpr float NOT_READY_THROTTLE_SECONDS = 5.0f;

  static void SetCurrentAdPosition(std::string_view position, EAdFormat format);
  // The recorded placement while the recorded format is interstitial or rewarded; else empty.
  static std::string GetAdsPosition();
  // Remembers the provider and reports it as the user property "ad_provider"; a failing report is a warning.
  static void SetAdProvider(EAdProvider adProvider);
  // At most one report every 5 s of game time, for all formats together: a "show_fail" record for the
  // format's open opportunity, then a new opportunity.
  static void RaiseAdShowFailNotReady(std::string_view position, EAdFormat format);

  static bool IsFullscreenAdsShowing();
  static void SetFullscreenAdsShowing(bool showing);

  static EAdProvider CurrentAdProvider();
  static const std::string& CurrentAdPosition();
  static EAdFormat CurrentAdFormat();

 private:
  struct State {
    EAdProvider currentAdProvider = EAdProvider::Default;
    std::string currentAdPosition;
    EAdFormat currentAdFormat = EAdFormat::Interstitial;
    bool isFullscreenAdsShowing = false;
    float lastTimeRaiseAdShowFailNotReady = 0;
  };
  static State& Data();
};

}  // namespace Quarn
