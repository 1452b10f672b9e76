// Forwarding to the provider.
#include "Quarn/Advertisement/AdServiceBase.h"

#include "Engine/Core/Debug.h"
#include "Quarn/Advertisement/AdStatic.h"

namespace Quarn {

// Registers the component as the global ad service in Awake, then passes requests to whatever
// Provider() answers at that moment. No provider pointer is kept between calls, so a subclass can
// begin with none and supply one later. Both full-screen requests write to the state shared
// through AdStatic before they look for a provider.
void AdServiceBase::Awake() { IGlobalService<IAdService>::Register(this); }

bool AdServiceBase::IsInterstitialReady() const {
  const IAdProvider* provider = Provider();
  return provider && provider->IsInterstitialReady();
}

bool AdServiceBase::ShowInterstitial(std::string_view placement, std::function<void()> onClose) {
  // Recorded first, so a refused request is recorded too.
  AdStatic::SetCurrentAdPosition(placement, EAdFormat::Interstitial);
  // The provider takes over onClose here. Without one it is run below, so a caller that waits for
  // the close still goes on.
  if (IAdProvider* provider = Provider()) return provider->ShowInterstitial(std::move(onClose));
  if (onClose) onClose();
  return false;
}

bool AdServiceBase::IsRewardedVideoReady() const {
  const IAdProvider* provider = Provider();
  return provider && provider->IsRewardedVideoReady();
}

void AdServiceBase::ShowRewardedVideo(std::string_view placement, std::function<void()> onReceive) {
  AdStatic::SetCurrentAdPosition(placement, EAdFormat::RewardedVideo);
  // Without a provider onReceive is dropped unrun, so no reward is granted for a video that never
  // played.
  if (IAdProvider* provider = Provider()) provider->ShowRewardedVideo(std::move(onReceive));
}

bool AdServiceBase::IsBannerShowing() const {
  const IAdProvider* provider = Provider();
  return provider && provider->IsBannerShowing();
}

void AdServiceBase::ShowBanner() {
  if (IAdProvider* provider = Provider()) {
    provider->ShowBanner();
  } else {
    Engine::Debug::LogWarning(NOT_INITIALIZED);
  }
}

void AdServiceBase::HideBanner() {
  if (IAdProvider* provider = Provider()) {
    provider->HideBanner();
  } else {
    Engine::Debug::LogWarning(NOT_INITIALIZED);
  }
}

void AdServiceBase::DestroyBanner() {
  if (IAdProvider* provider = Provider()) {
    provider->DestroyBanner();
  } else {
    Engine::Debug::LogWarning(NOT_INITIALIZED);
  }
}

}  // namespace Quarn
