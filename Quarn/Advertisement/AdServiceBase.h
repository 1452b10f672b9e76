// The ad service as a component: it registers itself as IAdService when created and forwards every
// request to the provider its subclass holds, recording the placement first. Without a provider nothing
// is ready, an interstitial request closes at once, a rewarded one is ignored and banner calls warn.
#pragma once

#include <functional>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdProvider.h"
#include "Quarn/Advertisement/IAdService.h"

namespace Quarn {

class AdServiceBase : public Engine::Component, public IAdService {
 public:
  static constexpr std::string_view NOT_INITIALIZED = "Ad provider is not initialized.";

  void Init() override = 0;
  bool IsInterstitialReady() const override;
  bool ShowInterstitial(std::string_view placement, std::function<void()> onClose) override;
  bool IsRewardedVideoReady() const override;
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onReceive) override;
  bool IsBannerShowing() const override;
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

 protected:
  // The provider in use; null while there is none.
  virtual IAdProvider* Provider() const = 0;
  void Awake() override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdServiceBase, "Quarn", "AdServiceBase");
