// The ad service through which the game asks for interstitial, rewarded and banner ads.
#pragma once

#include <functional>
#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"

namespace Quarn {

class IAdService : public IGlobalService<IAdService> {
 public:
  // Starts the service; called once per run at start-up.
  virtual void Init() = 0;
  virtual bool IsInterstitialReady() const = 0;
  // True when an interstitial is being shown. A request that cannot be served runs `onClose` at once
  // and answers false.
  virtual bool ShowInterstitial(std::string_view placement, std::function<void()> onClose) = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  // `onReceive` runs when the ad grants its reward.
  virtual void ShowRewardedVideo(std::string_view placement, std::function<void()> onReceive) = 0;
  virtual bool IsBannerShowing() const = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAdService, "Quarn", "IAdService");
