// The ad service without a provider.
#include "Quarn/Advertisement/NoAdService.h"

#include "Engine/Core/Debug.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"

namespace Quarn {
namespace {

// Answers each ad request on the spot: an interstitial request returns control through its close
// callback, a rewarded request drops its callback, and the three banner calls share this warning
// text.
constexpr std::string_view NOT_INITIALIZED = "Ad provider is not initialized.";

}  // namespace

void NoAdService::Awake() { ServiceLocator::Global().Register<IAdService>(this); }

void NoAdService::Init() { Engine::Debug::Log("NoAdService.Init: this build has no ad provider; no ad is ever ready."); }

bool NoAdService::ShowInterstitial(std::string_view, std::function<void()> onClose) {
  // The callback runs before the return, so the caller's follow-up work is already done when it
  // sees false. An empty function is skipped because calling it would throw
  // std::bad_function_call.
  if (onClose) onClose();
  return false;
}

void NoAdService::ShowRewardedVideo(std::string_view, std::function<void()>) {}

void NoAdService::ShowBanner() { Engine::Debug::LogWarning(NOT_INITIALIZED); }
void NoAdService::HideBanner() { Engine::Debug::LogWarning(NOT_INITIALIZED); }
void NoAdService::DestroyBanner() { Engine::Debug::LogWarning(NOT_INITIALIZED); }

}  // namespace Quarn
