// The stored eCPMs of the last loads.
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"

#include <limits>

#include "Platform/Reflection/EnumNames.h"
#include "Platform/StaticState.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/Advertisement/Mediation/AdText.h"

namespace Quarn::Advertisement::Mediation {
namespace {

// lowest() is the most negative finite double; min() would be the smallest positive one and could
// pass for a real eCPM.
constexpr double LOWEST = std::numeric_limits<double>::lowest();

// Asks for the key and not for the value, because an absent key would otherwise print the default
// as if it had been loaded.
std::string StoredText(QuarnPrefs<double>& prefs) { return prefs.HasKey() ? AdText::Number(prefs.Value()) : "N/A"; }

}  // namespace

AdRevenueLoadedProvider::State& AdRevenueLoadedProvider::Data() {
  static State state{false, QuarnPrefs<double>(INTERSTITIAL_KEY, LOWEST), QuarnPrefs<double>(REWARDED_KEY, LOWEST)};
  // The cached values go with the store they came from.
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.AdRevenueLoadedProvider", [] {
    // Assigning a whole new State also clears listening, so the next Init registers its listener
    // again.
    Data() = State{false, QuarnPrefs<double>(INTERSTITIAL_KEY, LOWEST), QuarnPrefs<double>(REWARDED_KEY, LOWEST)};
  });
  return state;
}

QuarnPrefs<double>& AdRevenueLoadedProvider::LastInterstitialRevenueLoaded() { return Data().interstitial; }
QuarnPrefs<double>& AdRevenueLoadedProvider::LastRewardedRevenueLoaded() { return Data().rewarded; }

void AdRevenueLoadedProvider::Init() {
  State& state = Data();
  if (state.listening) return;
  state.listening = true;
  AdCallback::RegisterOnAdLoadedEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr& info) { OnAdLoaded(format, info); });
}

void AdRevenueLoadedProvider::OnAdLoaded(EAdFormat format, const AdInfoPtr& adInfo) {
  // A load without ad info counts as zero revenue, and that zero replaces the stored eCPM.
  const double revenue = adInfo ? adInfo->revenue : 0.0;
  AdDebugger::Log("AdRevenueLoadedProvider: OnAdLoaded: " + Platform::Reflection::EnumText(format) + " revenue: " + AdText::Number(revenue));
  if (format == EAdFormat::RewardedVideo) {
    // Revenue is per impression and eCPM per thousand: 0.0125 is stored as 12.5.
    LastRewardedRevenueLoaded().SetValue(revenue * 1000);
  } else if (format == EAdFormat::Interstitial) {
    LastInterstitialRevenueLoaded().SetValue(revenue * 1000);
  }
  // Logs the rewarded value whatever the format was, so after an interstitial or banner load it
  // shows an earlier load or the default.
  AdDebugger::Log(AdText::Number(LastRewardedRevenueLoaded().Value()));
}

std::optional<double> AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat format) {
  QuarnPrefs<double>* prefs = format == EAdFormat::RewardedVideo  ? &LastRewardedRevenueLoaded()
                              : format == EAdFormat::Interstitial ? &LastInterstitialRevenueLoaded()
                                                                  : nullptr;
  // The key is tested before the value is read, so the default never leaves here as an eCPM;
  // formats without a preference end here too.
  if (!prefs || !prefs->HasKey()) return std::nullopt;
  const double value = prefs->Value();
  // Used only as a range test; the double itself is returned. A stored 1e39 is finite but above
  // the largest float, about 3.4e38, and so gives none.
  if (!AdText::ToFloat(value)) return std::nullopt;
  return value;
}

std::string AdRevenueLoadedProvider::GetDebugInfo() {
  AdDebugger::Log("AdRevenueLoadedProvider: GetDebugInfo");
  AdDebugger::Log(AdText::Number(LastRewardedRevenueLoaded().Value()));
  return "Interstitial: " + StoredText(LastInterstitialRevenueLoaded()) + "\nRewarded: " + StoredText(LastRewardedRevenueLoaded()) + "\n";
}

}  // namespace Quarn::Advertisement::Mediation
