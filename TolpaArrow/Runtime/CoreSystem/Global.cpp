// The application globals.
#include "TolpaArrow/Runtime/CoreSystem/Global.h"

#include <exception>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Platform/Device/Haptics.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"

namespace TolpaArrow {
namespace {

// Start loads the save data, then launches two independent routines: one settles the cloud choice
// after 15 s, the other polls the remote configuration every frame before resolving the tunable
// values and deciding the banner. Both full-screen ad paths check skipAllAd first and start the
// same cooldown flag, which holds back interstitials but not rewarded ads. Callbacks that run
// later hold a Ref instead of this, so they leave globals that are gone alone. Exceptions from
// loading, saving and resolving the tunable values are logged here and go no further.
constexpr std::string_view AD_NOT_READY = "Ad not ready!";

// The instance that claimed the singleton's slot, read without creating one.
Engine::Ref<Global>& Live() {
  static Engine::Ref<Global> live;
  static Platform::StaticStateRegistration reset("TolpaArrow.Global.Live", [] { Live().Reset(); });
  return live;
}

Quarn::IAdService& AdService() { return *Quarn::ServiceLocator::Global().Get<Quarn::IAdService>(); }

}  // namespace

Global* Global::Existing() { return Live().Get(); }

bool Global::IsSavingBypassed() {
  const Global* global = Existing();
  return global && global->bypassSavingThisSession;
}

void Global::Awake() {
  Singleton::Awake();
  // Only the instance the singleton answers with is published, so a duplicate leaves Live as it
  // was.
  if (Instance() == this) Live() = Engine::Ref<Global>(this);
}

void Global::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the instance in use.
  if (Live().Is(this)) Live().Reset();
}

void Global::Start() {
  try {
    auto& data = DataManager::Instance();
    // Both flags are cleared before the load, so nothing carries over from an earlier start; until
    // CloudLoaded is set, a cloud profile may replace the record.
    data.SetLoaded(false);
    data.SetCloudLoaded(false);
    data.Load();
  } catch (const std::exception& e) {
    // The rest of the start-up still runs: the tunable values and the banner do not need the save data.
    Engine::Debug::LogException(e, this);
  }
  StartRoutine(LocalDataFallback());
  StartRoutine(WaitForRemoteConfig());
}

Engine::Routine Global::LocalDataFallback() {
  co_await Engine::Delay(LOCAL_DATA_FALLBACK_MS);
  // If Loaded is still false after the wait, CloudLoaded stays false too, and a later profile can
  // still be applied.
  auto& data = DataManager::Instance();
  // From here on a late cloud profile no longer replaces the local data.
  if (!data.CloudLoaded()) data.SetCloudLoaded(data.Loaded());
}

Engine::Routine Global::WaitForRemoteConfig() {
  // No time limit: without the data the tunable values keep their asset values and no banner is asked for.
  while (!Quarn::ServiceLocator::Global().Get<ITolpaArrowRemoteConfig>()->IsDataFetched()) co_await Engine::NextFrame();
  try {
    Configurations::Initialize();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e, this);
  }
  // Runs after Initialize because the decision reads tunable values, and also when Initialize
  // threw.
  ShowBanner(true);
}

void Global::OnApplicationPause(bool) { Save(); }

void Global::OnApplicationQuit() { Save(); }

void Global::Save() {
  try {
    DataManager::Instance().Save();
  } catch (const std::exception& e) {
    Engine::Debug::LogException(e);
  }
}

void Global::ShowInterstitial(std::string_view placement, std::function<void()> onClose) {
  if (PlayerData::Instance().skipAllAd || !_interstitialCooldownReady) {
    // The caller's flow continues from onClose, so it runs even when no ad is shown.
    if (onClose) onClose();
    return;
  }
  // When it shows nothing, the ad service runs onClose itself.
  if (AdService().ShowInterstitial(placement, std::move(onClose))) StartInterstitialCooldown(Configurations::AD_INTERVAL);
}

void Global::ShowRewarded(std::string_view placement, std::function<void()> onReceive) {
  if (PlayerData::Instance().skipAllAd) {
    if (onReceive) onReceive();
    return;
  }
  Quarn::IAdService& ads = AdService();
  // Without a ready ad onReceive is dropped, so no reward is given and no cooldown starts.
  if (!ads.IsRewardedVideoReady()) {
    ToastManager::Show(std::string(AD_NOT_READY));
    return;
  }
  Engine::Ref<Global> self(this);
  ads.ShowRewardedVideo(placement, [self, onReceive = std::move(onReceive)] {
    if (onReceive) onReceive();
    PlayerData::Instance().rewardedAdWatchedToday += 1;
    // The reward and the day's count do not depend on this object; only the cooldown needs it
    // alive.
    if (Global* global = self.Get()) global->StartInterstitialCooldown(Configurations::AD_INTERVAL_AFTER_REWARD);
  });
}

void Global::ShowBanner(bool show) {
  const PlayerData& player = PlayerData::Instance();
  Quarn::IAdService& ads = AdService();
  if (!player.skipAllAd && show && Configurations::BANNER_ENABLE()) {
    // currentLevel is 0-based: with a minimum of 5, the banner first shows at currentLevel 4.
    bannerIsShowing = player.currentLevel + 1 >= Configurations::BANNER_MINIMUM_LEVEL();
    if (bannerIsShowing) {
      ads.ShowBanner();
    } else {
      ads.HideBanner();
    }
    return;
  }
  bannerIsShowing = false;
  ads.HideBanner();
}

void Global::StartInterstitialCooldown(int seconds) {
  // A rewarded ad can start a second cooldown during the first: with 90 s each, begun at 0 s and
  // 60 s, interstitials are ready again at 90 s.
  _interstitialCooldownReady = false;
  Engine::Ref<Global> self(this);
  Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        if (Global* global = self.Get()) global->_interstitialCooldownReady = true;
      },
      static_cast<float>(seconds));
}

void Global::TestVibrate() { Platform::Haptics::Play(Platform::HapticType::HeavyImpact); }

}  // namespace TolpaArrow
