// The ad service of a build without an ad provider: nothing is ever ready, so every ad call is safe.
#pragma once

#include <functional>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdService.h"

namespace Quarn {

// Registers itself as IAdService when created. Interstitial requests run their close callback at once and
// answer false; rewarded requests never grant; banner calls only warn that no provider is initialised.
class NoAdService : public Engine::Component, public IAdService {
 public:
  void Init() override;
  bool IsInterstitialReady() const override { return false; }
  bool ShowInterstitial(std::string_view placement, std::function<void()> onClose) override;
  bool IsRewardedVideoReady() const override { return false; }
  void ShowRewardedVideo(std::string_view placement, std::function<void()> onReceive) override;
  bool IsBannerShowing() const override { return false; }
  void ShowBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;

 protected:
  void Awake() override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::NoAdService, "Quarn", "NoAdService");
