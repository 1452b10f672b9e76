// The mediation providers' banner calls.
#include "Quarn/Advertisement/Mediation/MediationProviderBase.h"

#include "Quarn/Advertisement/Mediation/BannerMediation.h"

namespace Quarn::Advertisement::Mediation {

// Forwards banner calls to the owned BannerMediation; while there is none, the calls do nothing
// and IsBannerShowing answers false.
MediationProviderBase::MediationProviderBase() = default;
// Defined here because destroying the unique_ptr needs the complete BannerMediation, which the
// header only forward-declares.
MediationProviderBase::~MediationProviderBase() = default;

bool MediationProviderBase::IsBannerShowing() const { return _bannerMediation && _bannerMediation->IsBannerShowing(); }

void MediationProviderBase::ShowBanner() {
  if (_bannerMediation) _bannerMediation->Show();
}

void MediationProviderBase::HideBanner() {
  if (_bannerMediation) _bannerMediation->Hide();
}

void MediationProviderBase::DestroyBanner() {
  if (_bannerMediation) _bannerMediation->DestroyBanner();
}

}  // namespace Quarn::Advertisement::Mediation
