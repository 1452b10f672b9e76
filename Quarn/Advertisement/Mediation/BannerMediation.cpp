// The banner's visibility on the SDK.
#include "Quarn/Advertisement/Mediation/BannerMediation.h"

#include "Engine/Core/Debug.h"
#include "Platform/Sdk/Mediation/IMediationSdk.h"

namespace Quarn::Advertisement::Mediation {

namespace Sdk = Platform::Sdk::Mediation;

// Keeps the visibility last asked for and applies it to one SDK banner. Show and Hide record the
// request in _flagBannerShow and go through CheckBannerByFlag, which runs again on each load of
// this banner. Init must come first, since the SDK calls use the id it stores.
void BannerMediation::Init(std::string_view bannerId) {
  _bannerId = std::string(bannerId);
  auto& events = Sdk::IMediationSdk::Current().Banner();
  events.OnAdRevenuePaidEvent.Add([this, life = std::weak_ptr<int>(_life)](const std::string& id, const AdInfoPtr& info) {
    if (life.lock()) OnBannerDisplayed(id, info);
  });
  events.OnAdLoadedEvent.Add([this, life = std::weak_ptr<int>(_life)](const std::string& id, const AdInfoPtr& info) {
    if (life.lock()) OnBannerLoaded(id, info);
  });
}

void BannerMediation::Show() {
  _flagBannerShow = true;
  CheckBannerByFlag();
}

void BannerMediation::Hide() {
  _flagBannerShow = false;
  CheckBannerByFlag();
}

void BannerMediation::DestroyBanner() {
  Sdk::IMediationSdk::Current().DestroyBanner(_bannerId);
  // Unset again, so IsBannerShowing() stays false until the next paid impression, even after a new
  // Show.
  _isBannerShowing.reset();
  _initialized = false;
}

void BannerMediation::CheckBannerByFlag() {
  // A request never made counts as hide.
  if (_flagBannerShow.value_or(false)) {
    RealShowBanner();
  } else {
    RealHideBanner();
  }
}

void BannerMediation::RealShowBanner() {
  if (!_initialized) CreateBanner();
  Sdk::IMediationSdk::Current().ShowBanner(_bannerId);
  // This tests whether the optional holds a value, not whether that value is true: before the
  // first paid impression the request is not recorded here.
  if (_isBannerShowing) _isBannerShowing = true;
}

void BannerMediation::RealHideBanner() {
  Sdk::IMediationSdk::Current().HideBanner(_bannerId);
  if (_isBannerShowing) _isBannerShowing = false;
}

void BannerMediation::CreateBanner() {
  if (_initialized) return;
  _initialized = true;
  CreateBannerNormal();
}

void BannerMediation::CreateBannerNormal() {
  Engine::Debug::Log("CreateBannerNormal");
  auto& sdk = Sdk::IMediationSdk::Current();
  sdk.CreateBanner(_bannerId, Sdk::EBannerPosition::BottomCenter);
  sdk.SetBannerExtraParameter(_bannerId, "adaptive_banner", "true");
}

void BannerMediation::OnBannerDisplayed(const std::string& id, const AdInfoPtr&) {
  // The handlers also receive the ids of other banners, which must not change this one's state.
  if (id != _bannerId) return;
  Engine::Debug::Log("OnBannerDisplayed");
  _isBannerShowing = true;
}

void BannerMediation::OnBannerLoaded(const std::string& id, const AdInfoPtr&) {
  if (id != _bannerId) return;
  Engine::Debug::Log("OnBannerLoaded");
  CheckBannerByFlag();
}

}  // namespace Quarn::Advertisement::Mediation
