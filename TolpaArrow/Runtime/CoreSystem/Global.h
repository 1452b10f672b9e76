// The application globals: the run's switches, the start-up of the game's data (save data, the cloud
// choice, the tunable values and the banner), the saves on pause, resume and quit, and the one door to ads.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "Corvane/Runtime/Data/Singleton.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class Global : public Corvane::Runtime::Data::Singleton<Global> {
 public:
  static constexpr int LOCAL_DATA_FALLBACK_MS = 15000;

  // The remote-configuration installation id, written by the game's remote-configuration client.
  std::string installationId;
  // When on, every save is skipped; nothing in the game sets it.
  bool bypassSavingThisSession = false;
  // Mirror every level left to right when it loads.
  bool loadLevelInFlipHorizontal = true;
  // Use the level database's override entries.
  bool useLevelOverrides = true;
  // The last banner decision was to show it.
  bool bannerIsShowing = false;

  // Interstitials may be asked for; false during a cooldown.
  bool InterstitialCooldownReady() const { return _interstitialCooldownReady; }
  void SetInterstitialCooldownReady(bool ready) { _interstitialCooldownReady = ready; }

  // Skipped (onClose at once) while the developer switch skips ads or during a cooldown; an interstitial
  // the ad service accepts starts a 90 s cooldown of game time.
  void ShowInterstitial(std::string_view placement, std::function<void()> onClose);
  // Granted at once while ads are skipped; "Ad not ready!" when no rewarded ad is ready; a granted reward
  // counts the day's rewarded ads and starts a 90 s interstitial cooldown.
  void ShowRewarded(std::string_view placement, std::function<void()> onReceive);
  // Shows the banner when ads are not skipped, `show` is true, the banner is switched on remotely and the
  // level number reaches the banner's minimum; otherwise hides it.
  void ShowBanner(bool show);
  void TestVibrate();

  // The instance that holds the singleton's slot, or none; unlike Instance it never creates one.
  static Global* Existing();
  // Whether the live globals bypass saving; false while there are none.
  static bool IsSavingBypassed();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  // Saves; it replaces the singleton base's quit handling, so the instance still answers during the save.
  void OnApplicationQuit() override;

 private:
  Engine::Routine LocalDataFallback();
  Engine::Routine WaitForRemoteConfig();
  // Each cooldown schedules its own restore and none is ever cancelled: the earliest restore ends it.
  void StartInterstitialCooldown(int seconds);
  static void Save();

  bool _interstitialCooldownReady = true;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::Global, "TolpaArrow.Runtime.CoreSystem", "Global");
