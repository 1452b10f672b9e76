// The default ad provider: one interstitial unit, one rewarded unit and one banner, each with a fixed
// ad unit id, made once the mediation SDK has initialised. A rewarded request may be served by a ready
// interstitial that pays more, when the remote comparison switch allows it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "Quarn/Advertisement/AdUnitData.h"
#include "Quarn/Advertisement/Mediation/MediationProviderBase.h"

namespace Quarn::Advertisement::Mediation {

class AdEventBusRaiser;
class AdEventLog;
class AdFullscreenShowingState;
class AdRevenueTracking;
class CompareWithInterWhenShowRewardedPermission;
class DirectBiddingIdsProvider;
class InterstitialDefault;
class RewardVideoDefault;

class AdMediationDefault final : public MediationProviderBase {
 public:
  AdMediationDefault();
  ~AdMediationDefault() override;

  // Set before Init.
  Quarn::AdUnitData ADUnitData;
  void Configure(const Quarn::AdUnitData& data) { ADUnitData = data; }
  const std::string& BannerId() const { return ADUnitData.bannerId; }

  // Records the provider, registers its helpers and starts the SDK; once per run.
  void Init() override;
  bool IsInterstitialReady() const override;
  // Not ready: runs onClose at once and answers false.
  bool ShowInterstitial(std::function<void()> onClose) override;
  bool IsRewardedVideoReady() const override;
  // Nothing ready: nothing happens and onReceive never runs.
  void ShowRewardedVideo(std::function<void()> onReceive) override;

  InterstitialDefault* Interstitial() const { return _interstitial.get(); }
  RewardVideoDefault* RewardedVideo() const { return _rewardedVideo.get(); }
  bool CanCompare() const;

 private:
  std::vector<AdUnit*> InterstitialUnits() const override;
  std::vector<AdUnit*> RewardedUnits() const override;
  void OnSdkInitialized();
  void ShowRewardedVideoNormal(std::function<void()> onReceive);
  void ShowRewardedVideoCompare(std::function<void()> onReceive);

  std::unique_ptr<CompareWithInterWhenShowRewardedPermission> _compareWithInterWhenShowRewardedPermission;
  std::unique_ptr<InterstitialDefault> _interstitial;
  std::unique_ptr<RewardVideoDefault> _rewardedVideo;
  // The helpers the provider registers when it starts, kept for the run.
  std::unique_ptr<AdFullscreenShowingState> _fullscreenState;
  std::unique_ptr<AdRevenueTracking> _revenueTracking;
  std::unique_ptr<AdEventBusRaiser> _eventBusRaiser;
  std::unique_ptr<AdEventLog> _eventLog;
  std::unique_ptr<DirectBiddingIdsProvider> _directBiddingIds;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
