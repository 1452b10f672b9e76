// The ad-mediation SDK as the ad module sees it: initialisation, privacy flags, extra parameters and
// segments, load / ready / show of interstitial and rewarded ads by ad unit id, banners, the SDK's own
// debugger, and the callback events of each format. The simulated SDK (MediationSdk) implements it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdk/Mediation/MediationCallbacks.h"
#include "Platform/Sdk/Mediation/SdkConfiguration.h"
#include "Platform/Sdk/Mediation/SegmentCollection.h"

namespace Platform::Sdk::Mediation {

enum class EBannerPosition { TopCenter, BottomCenter };

class IMediationSdk {
 public:
  virtual ~IMediationSdk() = default;

  // The SDK in use: the one installed, else the simulated SDK's shared instance.
  static IMediationSdk& Current();
  // For tests that stand in a fake; null restores the simulated SDK. Reset with the static state.
  static void Install(IMediationSdk* sdk);

  // Initialisation: the listener is told once, after Initialize, on a later Pump.
  virtual void AddInitializedListener(std::function<void(const SdkConfiguration&)> listener) = 0;
  virtual void SetTestDeviceAdvertisingIds(std::vector<std::string> advertisingIds) = 0;
  virtual void SetHasUserConsent(bool hasUserConsent) = 0;
  virtual void SetDoNotSell(bool doNotSell) = 0;
  virtual void SetExtraParameter(std::string_view key, std::string_view value) = 0;
  virtual void SetSegmentCollection(SegmentCollection segments) = 0;
  // The ad unit ids, when given, are only listed by the debugger.
  virtual void Initialize(std::vector<std::string> adUnitIds = {}) = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId, std::string_view placement = {},
                                std::string_view customData = {}) = 0;
  virtual void SetInterstitialExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) = 0;

  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId, std::string_view placement = {},
                              std::string_view customData = {}) = 0;
  virtual void SetRewardedAdExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) = 0;

  // A banner is created hidden and starts loading at once; it refreshes while shown.
  virtual void CreateBanner(std::string_view adUnitId, EBannerPosition position) = 0;
  virtual void SetBannerExtraParameter(std::string_view adUnitId, std::string_view key, std::string_view value) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void DestroyBanner(std::string_view adUnitId) = 0;

  virtual void ShowMediationDebugger() = 0;

  virtual FullscreenCallbacks& Interstitial() = 0;
  virtual FullscreenCallbacks& Rewarded() = 0;
  virtual BannerCallbacks& Banner() = 0;
};

}  // namespace Platform::Sdk::Mediation
