// The callback router: its one subscription to the SDK and the dispatch by ad unit id.
#include "Quarn/Advertisement/Mediation/AdCallback.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Platform/ErrorText.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Platform/StaticState.h"

namespace Quarn::Advertisement::Mediation {

namespace Sdk = Platform::Sdk::Mediation;

namespace {

// Fans the mediation SDK's interstitial, rewarded and banner callbacks out to registered handlers.
// A registration goes through Add, which makes sure the SDK subscription exists and then appends
// the handler to the list for its event and id. Later an SDK callback enters a lambda set up by
// Subscribe, which supplies the ad format and calls Dispatch, and Dispatch runs the matching
// lists. Both halves share the maps behind State(), which have no lock, so registration and
// delivery must not overlap on different threads.
constexpr EAdFormat BANNER = EAdFormat::Banner;

}  // namespace

// Built on first use, so a registration made during static initialisation still finds live maps. A
// reset drops the handlers together with the subscribed flag, so their owners have to register
// again afterwards.
AdCallback::Maps& AdCallback::State() {
  static Maps maps;
  // With the SDK's own instance reset too, the next use subscribes to the new one.
  static Platform::StaticStateRegistration reset("Quarn.Advertisement.Mediation.AdCallback", [] { State() = Maps{}; });
  return maps;
}

void AdCallback::EnsureInitialized() {
  Maps& maps = State();
  if (maps.subscribed) return;
  // Raised before subscribing, so a nested call returns at once instead of attaching every lambda
  // to the SDK a second time.
  maps.subscribed = true;
  Subscribe(maps);
}

template <typename Handler>
void AdCallback::Add(Map<Handler>& map, std::string_view id, Handler handler) {
  // Comes before the handler check, so even a registration with an empty handler connects the
  // router to the SDK.
  EnsureInitialized();
  // An empty std::function would throw on each delivery, so it never enters a list.
  if (!handler) return;
  // The map's transparent comparator accepts the string_view directly; a std::string is built only
  // for an id seen for the first time.
  auto found = map.find(id);
  if (found == map.end()) found = map.emplace(std::string(id), std::vector<Handler>{}).first;
  found->second.push_back(std::move(handler));
}

template <typename Handler, typename... Args>
void AdCallback::Dispatch(const Map<Handler>& map, const std::string& id, const Args&... args) {
  // For a callback of unit "abc" the first pass runs the handlers under "abc" and the second those
  // under "*". A key without handlers is skipped.
  for (const std::string_view key : {std::string_view(id), ANY_ID}) {
    const auto found = map.find(key);
    if (found == map.end()) continue;
    // A snapshot: a handler may register another while the callback is delivered.
    const std::vector<Handler> handlers = found->second;
    // A handler added under the same key during this loop waits for the next callback. One added
    // under the wildcard while the id's own list runs is still called this time, because the
    // wildcard list is copied later.
    for (const auto& handler : handlers) {
      // Caught per handler, so one failure neither stops the remaining handlers nor travels up
      // into the SDK.
      try {
        handler(args...);
      } catch (...) {
        Engine::Debug::LogError("AdCallback: a handler for " + id + " failed: " +
                                Platform::ErrorText::Message(std::current_exception()));
      }
    }
    if (id == ANY_ID) break;  // the wildcard's own callbacks run once
  }
}

void AdCallback::Subscribe(Maps&) {
  Sdk::IMediationSdk& sdk = Sdk::IMediationSdk::Current();
  // Interstitial and rewarded ads share one callback type, so one lambda wires both. Each inner
  // lambda captures the format, which the SDK's arguments do not include, and asks State() for the
  // map at delivery time.
  const auto subscribeFullscreen = [](Sdk::FullscreenCallbacks& events, EAdFormat format, bool rewarded) {
    events.OnAdLoadedEvent.Add([format](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdLoadedEvent, id, format, info); });
    events.OnAdLoadFailedEvent.Add([format](const std::string& id, const ErrorInfoPtr& error) {
      Dispatch(State().onAdLoadFailedEvent, id, format, error);
    });
    events.OnAdDisplayedEvent.Add([format](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdDisplayedEvent, id, format, info); });
    events.OnAdDisplayFailedEvent.Add([format](const std::string& id, const ErrorInfoPtr& error, const AdInfoPtr& info) {
      Dispatch(State().onAdDisplayFailedEvent, id, format, error, info);
    });
    events.OnAdHiddenEvent.Add([format](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdHiddenEvent, id, format, info); });
    events.OnAdClickedEvent.Add([format](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdClickedEvent, id, format, info); });
    events.OnAdRevenuePaidEvent.Add([format](const std::string& id, const AdInfoPtr& info) {
      Dispatch(State().onAdRevenuePaidEvent, id, format, info);
    });
    // Interstitials stop here: they grant no reward.
    if (!rewarded) return;
    events.OnAdReceivedRewardEvent.Add([format](const std::string& id, const Reward& reward, const AdInfoPtr& info) {
      Dispatch(State().onAdReceivedRewardEvent, id, format, reward, info);
    });
  };
  subscribeFullscreen(sdk.Interstitial(), EAdFormat::Interstitial, false);
  subscribeFullscreen(sdk.Rewarded(), EAdFormat::RewardedVideo, true);

  // Banners have no display failure or reward; their landing page stands for displayed and hidden.
  Sdk::BannerCallbacks& events = sdk.Banner();
  events.OnAdLoadedEvent.Add([](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdLoadedEvent, id, BANNER, info); });
  events.OnAdLoadFailedEvent.Add([](const std::string& id, const ErrorInfoPtr& error) { Dispatch(State().onAdLoadFailedEvent, id, BANNER, error); });
  events.OnAdClickedEvent.Add([](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdClickedEvent, id, BANNER, info); });
  // Handlers of the displayed and hidden events therefore also receive the Banner format, and
  // those interested in full-screen ads alone must check it.
  events.OnAdExpandedEvent.Add([](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdDisplayedEvent, id, BANNER, info); });
  events.OnAdCollapsedEvent.Add([](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdHiddenEvent, id, BANNER, info); });
  events.OnAdRevenuePaidEvent.Add([](const std::string& id, const AdInfoPtr& info) { Dispatch(State().onAdRevenuePaidEvent, id, BANNER, info); });
}

// There is no call to remove a handler, so whatever it captures must stay valid for as long as
// callbacks can arrive.
void AdCallback::RegisterOnAdLoadedEvent(std::string_view id, AdInfoHandler handler) { Add(State().onAdLoadedEvent, id, std::move(handler)); }
void AdCallback::RegisterOnAdLoadFailedEvent(std::string_view id, ErrorHandler handler) {
  Add(State().onAdLoadFailedEvent, id, std::move(handler));
}
void AdCallback::RegisterOnAdDisplayedEvent(std::string_view id, AdInfoHandler handler) {
  Add(State().onAdDisplayedEvent, id, std::move(handler));
}
// Fed by the two full-screen formats alone.
void AdCallback::RegisterOnAdDisplayFailedEvent(std::string_view id, DisplayFailedHandler handler) {
  Add(State().onAdDisplayFailedEvent, id, std::move(handler));
}
void AdCallback::RegisterOnAdClickedEvent(std::string_view id, AdInfoHandler handler) { Add(State().onAdClickedEvent, id, std::move(handler)); }
void AdCallback::RegisterOnAdRevenuePaidEvent(std::string_view id, AdInfoHandler handler) {
  Add(State().onAdRevenuePaidEvent, id, std::move(handler));
}
// Fed by the rewarded subscription alone, so the format passed here is RewardedVideo.
void AdCallback::RegisterOnAdReceivedRewardEvent(std::string_view id, RewardHandler handler) {
  Add(State().onAdReceivedRewardEvent, id, std::move(handler));
}
void AdCallback::RegisterOnAdHiddenEvent(std::string_view id, AdInfoHandler handler) { Add(State().onAdHiddenEvent, id, std::move(handler)); }

}  // namespace Quarn::Advertisement::Mediation
