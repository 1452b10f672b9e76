// The bid-floor ad provider: before the mediation SDK starts it passes the SDK every ad unit id of its
// configuration ("disable_b2b_ad_unit_ids"), picks this run's waterfall types and segments and registers
// its helpers; once the SDK has initialised, one ladder provider per full-screen format and the banner.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Quarn/Advertisement/Mediation/BFSuperConfig.h"
#include "Quarn/Advertisement/Mediation/MediationProviderBase.h"

namespace Quarn::Advertisement::Mediation {

class AdEventBusRaiser;
class AdEventLog;
class AdRevenueTracking;
class AdUnitEcpmDictionary;
class DirectBiddingIdsProvider;
class InterstitialBidfloorSuper;
class RewardedBidfloorSuper;

class AdMediationBidfloorSuper final : public MediationProviderBase {
 public:
  static constexpr std::string_view DISABLE_B2B_AD_UNIT_IDS = "disable_b2b_ad_unit_ids";

  AdMediationBidfloorSuper();
  ~AdMediationBidfloorSuper() override;

  // Set before Init.
  std::optional<BFSuperConfig> Config;
  void Configure(const BFSuperConfig& config) { Config = config; }
  std::string BannerId() const { return Config ? Config->Banner : std::string(); }

  // Once: records the provider, registers its helpers, hands the SDK its ids and segments and starts
  // it. Without a configuration only the error "Config is null".
  void Init() override;
  bool IsInterstitialReady() const override;
  // Not initialised or nothing ready: an error line, onClose at once, false.
  bool ShowInterstitial(std::function<void()> onClose) override;
  bool IsRewardedVideoReady() const override;
  // Not initialised, or no ladder yet: an error line, and onReceive never runs.
  void ShowRewardedVideo(std::function<void()> onReceive) override;

  bool IsInitialized() const { return _isInitialized; }
  InterstitialBidfloorSuper* Interstitial() const { return _interstitial.get(); }
  RewardedBidfloorSuper* RewardedVideo() const { return _rewardedVideo.get(); }
  AdUnitEcpmDictionary* EcpmPrizeDictionary() const { return _ecpmPrizeDictionary.get(); }
  // The comma-joined ids of the extra parameter: the interstitial's, then the rewarded ones.
  static std::string DisabledB2bIds(const BFSuperConfig& config);

 private:
  std::vector<AdUnit*> InterstitialUnits() const override;
  std::vector<AdUnit*> RewardedUnits() const override;
  void OnSdkInitialized();

  std::unique_ptr<AdUnitEcpmDictionary> _ecpmPrizeDictionary;
  std::unique_ptr<DirectBiddingIdsProvider> _directBiddingIdsProvider;
  bool _isInitialized = false;
  std::unique_ptr<InterstitialBidfloorSuper> _interstitial;
  std::unique_ptr<RewardedBidfloorSuper> _rewardedVideo;
  // The helpers the provider registers when it starts, kept for the run.
  std::unique_ptr<AdRevenueTracking> _revenueTracking;
  std::unique_ptr<AdEventBusRaiser> _eventBusRaiser;
  std::unique_ptr<AdEventLog> _eventLog;
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Quarn::Advertisement::Mediation
