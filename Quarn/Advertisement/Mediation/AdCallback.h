// The router of the mediation SDK's callbacks: subscribed once, at its first use, to every callback of
// interstitial, rewarded and banner ads, it hands each to the handlers registered under the callback's
// ad unit id, then to those under the wildcard "*". Handlers stay for the run.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdk/Mediation/AdInfo.h"
#include "Platform/Sdk/Mediation/ErrorInfo.h"
#include "Platform/Sdk/Mediation/Reward.h"
#include "Quarn/AdTypes.h"

namespace Quarn::Advertisement::Mediation {

using Platform::Sdk::Mediation::AdInfoPtr;
using Platform::Sdk::Mediation::ErrorInfoPtr;
using Platform::Sdk::Mediation::Reward;

class AdCallback {
 public:
  static constexpr std::string_view ANY_ID = "*";

  using AdInfoHandler = std::function<void(EAdFormat, const AdInfoPtr&)>;
  using ErrorHandler = std::function<void(EAdFormat, const ErrorInfoPtr&)>;
  using DisplayFailedHandler = std::function<void(EAdFormat, const ErrorInfoPtr&, const AdInfoPtr&)>;
  using RewardHandler = std::function<void(EAdFormat, const Reward&, const AdInfoPtr&)>;

  // Each handler runs after those already registered under the same id.
  static void RegisterOnAdLoadedEvent(std::string_view id, AdInfoHandler handler);
  static void RegisterOnAdLoadFailedEvent(std::string_view id, ErrorHandler handler);
  static void RegisterOnAdDisplayedEvent(std::string_view id, AdInfoHandler handler);
  static void RegisterOnAdDisplayFailedEvent(std::string_view id, DisplayFailedHandler handler);
  static void RegisterOnAdClickedEvent(std::string_view id, AdInfoHandler handler);
  static void RegisterOnAdRevenuePaidEvent(std::string_view id, AdInfoHandler handler);
  static void RegisterOnAdReceivedRewardEvent(std::string_view id, RewardHandler handler);
  static void RegisterOnAdHiddenEvent(std::string_view id, AdInfoHandler handler);

  // Subscribes to the SDK now if that has not happened yet (every registration does it too).
  static void EnsureInitialized();

 private:
  template <typename Handler>
  using Map = std::map<std::string, std::vector<Handler>, std::less<>>;

  struct Maps {
    bool subscribed = false;
    Map<AdInfoHandler> onAdLoadedEvent;
    Map<ErrorHandler> onAdLoadFailedEvent;
    Map<AdInfoHandler> onAdDisplayedEvent;
    Map<DisplayFailedHandler> onAdDisplayFailedEvent;
    Map<AdInfoHandler> onAdClickedEvent;
    Map<AdInfoHandler> onAdRevenuePaidEvent;
    Map<RewardHandler> onAdReceivedRewardEvent;
    Map<AdInfoHandler> onAdHiddenEvent;
  };

  static Maps& State();
  static void Subscribe(Maps& maps);
  template <typename Handler>
  static void Add(Map<Handler>& map, std::string_view id, Handler handler);
  template <typename Handler, typename... Args>
  static void Dispatch(const Map<Handler>& map, const std::string& id, const Args&... args);
};

}  // namespace Quarn::Advertisement::Mediation
