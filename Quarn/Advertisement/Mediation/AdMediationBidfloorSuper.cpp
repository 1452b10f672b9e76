// The bid-floor provider's start-up, its ladders and banner, and its guarded shows.
#include "Quarn/Advertisement/Mediation/AdMediationBidfloorSuper.h"

#include <exception>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTestDevicesProvider.h"
#include "Quarn/Advertisement/Mediation/AdEventBusRaiser.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/Advertisement/Mediation/AdRevenueTracking.h"
#include "Quarn/Advertisement/Mediation/AdUnitEcpmDictionary.h"
#include "Quarn/Advertisement/Mediation/BannerMediation.h"
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/InterstitialBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/MediationSegmentManager.h"
#include "Quarn/Advertisement/Mediation/RewardedBidfloorSuper.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/MediationInitializedEvent.h"

namespace Quarn::Advertisement::Mediation {

using Platform::Sdk::Mediation::IMediationSdk;

// Constructor and destructor are defaulted here, not in the header, because the unique_ptr members
// point to types that are only forward-declared there, and deleting them needs the complete types
// included above.
AdMediationBidfloorSuper::AdMediationBidfloorSuper() = default;
AdMediationBidfloorSuper::~AdMediationBidfloorSuper() = default;

// A flag marks the first id, not a test for empty text, so each later id gets its comma even after
// an empty one: interstitial ids a and b with rewarded id c give "a,b,c". Duplicates are kept, and
// no ids at all give an empty string.
std::string AdMediationBidfloorSuper::DisabledB2bIds(const BFSuperConfig& config) {
  std::string joined;
  bool first = true;
  for (const auto* side : {&config.Interstitial, &config.Rewarded}) {
    for (const auto& id : side->AllIds()) {
      if (!std::exchange(first, false)) joined += ',';
      joined += id;
    }
  }
  return joined;
}

void AdMediationBidfloorSuper::Init() {
  if (_isInitialized) return;
  // Tested before the flag below is set, so a call without a configuration leaves nothing behind
  // and Init can run again after Configure.
  if (!Config) {
    AdDebugger::LogError("Config is null");
    return;
  }
  // Set ahead of the remaining work so that a second call returns at once and registers nothing
  // twice. It means only that the start has begun; the ladders stay null until OnSdkInitialized.
  _isInitialized = true;
  AdStatic::SetAdProvider(EAdProvider::MediationBidfloorSuper);
  IDebuggerInterstitialProvider::Register(this);
  IDebuggerRewardProvider::Register(this);

  _ecpmPrizeDictionary = std::make_unique<AdUnitEcpmDictionary>();
  // Register gets a raw pointer here and for the ids provider below; ownership stays with the
  // unique_ptr members, so this provider has to live as long as those registrations are used.
  IAdEcpmProvider::Register(_ecpmPrizeDictionary.get());
  _revenueTracking = std::make_unique<AdRevenueTracking>();
  _directBiddingIdsProvider = std::make_unique<DirectBiddingIdsProvider>();
  IDirectBiddingIdsProvider::Register(_directBiddingIdsProvider.get());
  _eventBusRaiser = std::make_unique<AdEventBusRaiser>();
  _eventLog = std::make_unique<AdEventLog>();

  IMediationSdk& sdk = IMediationSdk::Current();
  // Added before Initialize so that the SDK's answer can't come before there is a listener. The
  // weak _life turns a late answer into nothing once the provider is destroyed.
  sdk.AddInitializedListener([this, life = std::weak_ptr<int>(_life)](const auto&) {
    if (life.lock()) OnSdkInitialized();
  });
  // Dereferencing Config is valid because of the check at the top. The parameter, test devices and
  // consent flags are all handed over before Initialize, so the SDK starts with them in place.
  sdk.SetExtraParameter(DISABLE_B2B_AD_UNIT_IDS, DisabledB2bIds(*Config));
  sdk.SetTestDeviceAdvertisingIds(AdsTestDevicesProvider::TestDevices());
  sdk.SetHasUserConsent(true);
  sdk.SetDoNotSell(false);
  // This run's waterfall types price the ladders, so they are chosen before the SDK can answer.
  MediationSegmentManager::UpdateSegmentCollection();
  sdk.Initialize();
}

void AdMediationBidfloorSuper::OnSdkInitialized() {
  try {
    // Each ladder is built in a local and moved into its member only after its Init returned. If
    // Init throws, the member stays null and the ready checks answer false, so no half-made ladder
    // is ever shown.
    auto interstitial = std::make_unique<InterstitialBidfloorSuper>();
    interstitial->Init(&Config->Interstitial);
    _interstitial = std::move(interstitial);
    auto rewarded = std::make_unique<RewardedBidfloorSuper>();
    rewarded->Init(&Config->Rewarded);
    _rewardedVideo = std::move(rewarded);
    _bannerMediation = std::make_unique<BannerMediation>();
    _bannerMediation->Init(Config->Banner);
    // Raised last, when both ladders and the banner exist. If the rewarded Init throws, for
    // example, the interstitial keeps working, but the banner is not made and this event is not
    // raised.
    EventBus<MediationInitializedEvent>::Raise(MediationInitializedEvent{});
  } catch (const std::exception& e) {
    // A ladder without a default ad unit id: what is not made yet stays absent for the run.
    Engine::Debug::LogException(e);
  }
}

// The pointer is null until the SDK has answered, and stays null if the ladder's Init threw, so
// both cases read as not ready.
bool AdMediationBidfloorSuper::IsInterstitialReady() const { return _interstitial && _interstitial->IsReady(); }

bool AdMediationBidfloorSuper::ShowInterstitial(std::function<void()> onClose) {
  if (!_isInitialized) {
    AdDebugger::LogError("Mediation SDK is not initialized");
    if (onClose) onClose();
    return false;
  }
  // From here onClose belongs to the ladder's Show, whose answer is passed on. The other paths run
  // onClose themselves, so a caller waiting for the ad to close can carry on.
  if (IsInterstitialReady()) return _interstitial->Show(std::move(onClose));
  AdDebugger::LogError("Interstitial is not ready");
  if (onClose) onClose();
  return false;
}

bool AdMediationBidfloorSuper::IsRewardedVideoReady() const { return _rewardedVideo && _rewardedVideo->IsReady(); }

void AdMediationBidfloorSuper::ShowRewardedVideo(std::function<void()> onReceive) {
  if (!_isInitialized) {
    AdDebugger::LogError("Mediation SDK is not initialized");
    return;
  }
  // Only the ladder's presence is tested, not IsReady, unlike the interstitial path: a request
  // with nothing loaded still reaches the ladder's Show.
  if (!_rewardedVideo) {
    AdDebugger::LogError("Rewarded is not initialized");
    return;
  }
  _rewardedVideo->Show(std::move(onReceive));
}

std::vector<AdUnit*> AdMediationBidfloorSuper::InterstitialUnits() const {
  return _interstitial ? _interstitial->AllIds() : std::vector<AdUnit*>{};
}

std::vector<AdUnit*> AdMediationBidfloorSuper::RewardedUnits() const {
  return _rewardedVideo ? _rewardedVideo->AllIds() : std::vector<AdUnit*>{};
}

}  // namespace Quarn::Advertisement::Mediation
