// The shared ad state.
#include "Quarn/Advertisement/AdStatic.h"

#include <exception>

#include "Engine/Core/Time.h"
#include "Engine/Core/Debug.h"
#include "Platform/StaticState.h"
#include "Quarn/Tracking/AdProviderPropertyTracking.h"
#include "Quarn/Tracking/AdTrack.h"

namespace Quarn {

// Keeps one process-wide record of the ad placement, format, provider, full-screen flag and last
// not-ready report. Reads and writes go through Data(), and the registered reset assigns a fresh
// State to the same object, so references to it stay valid.
AdStatic::State& AdStatic::Data() {
  static State state;
  static Platform::StaticStateRegistration reset("Quarn.AdStatic", [] { Data() = State{}; });
  return state;
}

void AdStatic::SetCurrentAdPosition(std::string_view position, EAdFormat format) {
  Data().currentAdPosition = std::string(position);
  Data().currentAdFormat = format;
}

std::string AdStatic::GetAdsPosition() {
  const State& state = Data();
  // The stored placement is given out for these two formats only; after a banner is recorded the
  // answer is empty.
  const bool fullscreen = state.currentAdFormat == EAdFormat::Interstitial || state.currentAdFormat == EAdFormat::RewardedVideo;
  return fullscreen ? state.currentAdPosition : std::string();
}

void AdStatic::SetAdProvider(EAdProvider adProvider) {
  Data().currentAdProvider = adProvider;
  // The provider is already stored by now, so a tracking failure costs a warning and not the
  // change.
  try {
    AdProviderPropertyTracking::TrackAdProvider(adProvider);
  } catch (const std::exception& e) {
    Engine::Debug::LogWarning(std::string("Failed to track ad provider: ") + e.what());
  }
}

void AdStatic::RaiseAdShowFailNotReady(std::string_view position, EAdFormat format) {
  const float now = Engine::Time::GameTime();
  State& state = Data();
  // One timestamp serves all formats. A refused call leaves it alone, so steady calls still get a
  // report through once the interval has passed.
  if (now - state.lastTimeRaiseAdShowFailNotReady < NOT_READY_THROTTLE_SECONDS) return;
  state.lastTimeRaiseAdShowFailNotReady = now;
  AdTrack::TrackAdShowFailNotReadyEvent(position, format);
  AdTrack::StartOpportunity(format);
}

bool AdStatic::IsFullscreenAdsShowing() { return Data().isFullscreenAdsShowing; }
void AdStatic::SetFullscreenAdsShowing(bool showing) { Data().isFullscreenAdsShowing = showing; }
EAdProvider AdStatic::CurrentAdProvider() { return Data().currentAdProvider; }
const std::string& AdStatic::CurrentAdPosition() { return Data().currentAdPosition; }
EAdFormat AdStatic::CurrentAdFormat() { return Data().currentAdFormat; }

}  // namespace Quarn
