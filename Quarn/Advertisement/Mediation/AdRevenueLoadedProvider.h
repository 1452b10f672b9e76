// The eCPM (revenue × 1000) of the last interstitial and the last rewarded ad that loaded, kept in the
// preference store across runs: a wildcard listener on the router records every load, and the next
// run's bid-floor start-up picks its waterfall types from them.
#pragma once

#include <optional>
#include <string>

#include "Quarn/AdTypes.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/QuarnPrefs.h"

namespace Quarn::Advertisement::Mediation {

class AdRevenueLoadedProvider {
 public:
  static constexpr const char* INTERSTITIAL_KEY = "last_interstitial_revenue_loaded";
  static constexpr const char* REWARDED_KEY = "last_rewarded_revenue_loaded";

  // Typed preferences of double, the lowest finite double as default.
  static QuarnPrefs<double>& LastInterstitialRevenueLoaded();
  static QuarnPrefs<double>& LastRewardedRevenueLoaded();

  // Registers the wildcard loaded listener, once per run (before the first scene).
  static void Init();
  // Stores revenue × 1000 for interstitials and rewarded ads; banners store nothing.
  static void OnAdLoaded(EAdFormat format, const AdInfoPtr& adInfo);
  // The stored eCPM of the format while its key is in the store and the value is finite and within a
  // 32-bit float's range (the waterfall choice narrows it); otherwise none, as for other formats.
  static std::optional<double> GetLastRevenueLoaded(EAdFormat format);
  // The console's text: "Interstitial: <v>\nRewarded: <v>\n", "N/A" for a key not in the store.
  static std::string GetDebugInfo();

 private:
  struct State {
    bool listening = false;
    QuarnPrefs<double> interstitial;
    QuarnPrefs<double> rewarded;
  };
  static State& Data();
};

}  // namespace Quarn::Advertisement::Mediation
