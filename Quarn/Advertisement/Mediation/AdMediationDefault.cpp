// The default provider's start-up, its units and banner, and the rewarded comparison.
#include "Quarn/Advertisement/Mediation/AdMediationDefault.h"

#include <limits>

#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTestDevicesProvider.h"
#include "Quarn/Advertisement/Mediation/AdEventBusRaiser.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/Advertisement/Mediation/AdFullscreenShowingState.h"
#include "Quarn/Advertisement/Mediation/AdRevenueTracking.h"
#include "Quarn/Advertisement/Mediation/BannerMediation.h"
#include "Quarn/Advertisement/Mediation/CompareWithInterWhenShowRewardedPermission.h"
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/InterstitialDefault.h"
#include "Quarn/Advertisement/Mediation/RewardVideoDefault.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/MediationInitializedEvent.h"

namespace Quarn::Advertisement::Mediation {

using Platform::Sdk::Mediation::IMediationSdk;

// Defaulted here because the header only forward-declares the types behind the unique_ptr members;
// destroying them needs the full definitions included in this file.
AdMediationDefault::AdMediationDefault() = default;
AdMediationDefault::~AdMediationDefault() = default;

// To be called once, after ADUnitData is filled: there is no flag here, and each call would build
// new helpers and add another initialised listener.
void AdMediationDefault::Init() {
  AdStatic::SetAdProvider(EAdProvider::MediationDefault);
  IDebuggerInterstitialProvider::Register(this);
  IDebuggerRewardProvider::Register(this);

  _fullscreenState = std::make_unique<AdFullscreenShowingState>();
  // Register takes a raw pointer, as it does for the ids provider below, while the unique_ptr
  // member keeps ownership; the provider must therefore outlive every use of the registered
  // helper.
  IAdFullScreenShowingState::Register(_fullscreenState.get());
  _revenueTracking = std::make_unique<AdRevenueTracking>();
  _eventBusRaiser = std::make_unique<AdEventBusRaiser>();
  _eventLog = std::make_unique<AdEventLog>();
  _directBiddingIds = std::make_unique<DirectBiddingIdsProvider>();
  IDirectBiddingIdsProvider::Register(_directBiddingIds.get());

  _compareWithInterWhenShowRewardedPermission = std::make_unique<CompareWithInterWhenShowRewardedPermission>();
  _compareWithInterWhenShowRewardedPermission->Init();

  IMediationSdk& sdk = IMediationSdk::Current();
  // The listener goes in before Initialize, so an answer that comes at once still finds it. The
  // weak _life stops the callback from using a destroyed provider.
  sdk.AddInitializedListener([this, life = std::weak_ptr<int>(_life)](const auto&) {
    if (life.lock()) OnSdkInitialized();
  });
  sdk.SetTestDeviceAdvertisingIds(AdsTestDevicesProvider::TestDevices());
  sdk.SetHasUserConsent(true);
  sdk.SetDoNotSell(false);
  sdk.Initialize();
}

void AdMediationDefault::OnSdkInitialized() {
  // The unit ids are read only now, when the SDK answers, so a change to ADUnitData between Init
  // and this point still takes effect, and a later one does not.
  _interstitial = std::make_unique<InterstitialDefault>(ADUnitData.interstitialId);
  _rewardedVideo = std::make_unique<RewardVideoDefault>(ADUnitData.rewardedVideoId);
  _bannerMediation = std::make_unique<BannerMediation>();
  _bannerMediation->Init(ADUnitData.bannerId);
  // Raised after the units and the banner are made, so a handler that asks this provider for them
  // finds them.
  EventBus<MediationInitializedEvent>::Raise(MediationInitializedEvent{});
}

bool AdMediationDefault::IsInterstitialReady() const { return _interstitial && _interstitial->IsReady(); }

bool AdMediationDefault::ShowInterstitial(std::function<void()> onClose) {
  // Show takes over onClose when an interstitial is ready; otherwise it runs below, so the
  // caller's flow goes on without an ad.
  if (IsInterstitialReady()) return _interstitial->Show(std::move(onClose));
  if (onClose) onClose();
  return false;
}

bool AdMediationDefault::IsRewardedVideoReady() const { return _rewardedVideo && _rewardedVideo->IsReady(); }

bool AdMediationDefault::CanCompare() const {
  // False until Init has made the permission helper, which leaves the plain rewarded path as the
  // default.
  return _compareWithInterWhenShowRewardedPermission && _compareWithInterWhenShowRewardedPermission->CanCompare();
}

void AdMediationDefault::ShowRewardedVideo(std::function<void()> onReceive) {
  // Asked anew for each request, so a change in the permission's answer applies from the next
  // rewarded show.
  if (CanCompare()) {
    ShowRewardedVideoCompare(std::move(onReceive));
  } else {
    ShowRewardedVideoNormal(std::move(onReceive));
  }
}

void AdMediationDefault::ShowRewardedVideoNormal(std::function<void()> onReceive) {
  if (IsRewardedVideoReady()) _rewardedVideo->Show(std::move(onReceive));
}

void AdMediationDefault::ShowRewardedVideoCompare(std::function<void()> onReceive) {
  const bool rewardedReady = IsRewardedVideoReady();
  // Without a ready rewarded ad the price is the lowest finite double, so a ready interstitial
  // with any ordinary eCPM beats it and can serve the request alone.
  const double price = rewardedReady ? _rewardedVideo->Ecpm() : std::numeric_limits<double>::lowest();
  // Readiness is tested first, which also keeps a null _interstitial from being read. With a
  // rewarded eCPM of 5.0, an interstitial at 7.5 is chosen, while one at 5.0 is not.
  const bool interstitial = IsInterstitialReady() && _interstitial->Ecpm() > price;  // a tie keeps the rewarded ad
  if (!interstitial) {
    // Reached with neither ad ready as well; then nothing is shown and onReceive is dropped
    // without being run.
    if (rewardedReady) _rewardedVideo->Show(std::move(onReceive));
    return;
  }
  // Standing in, the interstitial grants the reward when it closes, but only after it was on screen: a
  // failed display rewards nothing.
  auto displayed = std::make_shared<bool>(false);
  // The flag is shared because both callbacks run after this method may have returned. The second
  // lambda sets it on display and the first reads it on close; a close with no display before it
  // finds false and skips onReceive.
  _interstitial->Show([displayed, onReceive = std::move(onReceive)] {
    if (*displayed && onReceive) onReceive();
  }, [displayed] { *displayed = true; });
}

std::vector<AdUnit*> AdMediationDefault::InterstitialUnits() const {
  // Before the SDK has answered there is no unit, and the caller gets an empty list instead of a
  // null dereference.
  return _interstitial ? _interstitial->AllIds() : std::vector<AdUnit*>{};
}

std::vector<AdUnit*> AdMediationDefault::RewardedUnits() const {
  return _rewardedVideo ? _rewardedVideo->AllIds() : std::vector<AdUnit*>{};
}

}  // namespace Quarn::Advertisement::Mediation
