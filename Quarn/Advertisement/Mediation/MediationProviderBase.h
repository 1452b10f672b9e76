// What both mediation providers share: the interfaces they answer, and the banner each makes once the
// mediation SDK has initialised (until then the banner calls do nothing).
#pragma once

#include <memory>

#include "Quarn/Advertisement/IAdProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"

namespace Quarn::Advertisement::Mediation {

class BannerMediation;

class MediationProviderBase : public IAdProvider, public IDebuggerInterstitialProvider, public IDebuggerRewardProvider {
 public:
  MediationProviderBase(const MediationProviderBase&) = delete;
  MediationProviderBase& operator=(const MediationProviderBase&) = delete;

  bool IsBannerShowing() const override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  BannerMediation* Banner() const { return _bannerMediation.get(); }

 protected:
  MediationProviderBase();
  ~MediationProviderBase() override;

  std::unique_ptr<BannerMediation> _bannerMediation;
};

}  // namespace Quarn::Advertisement::Mediation
