// The provider behind the ad service (the default or the bid-floor one): the service's operations
// without placements, which the service records before it asks.
#pragma once

#include <functional>

namespace Quarn {

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;
  virtual void Init() = 0;
  virtual bool IsInterstitialReady() const = 0;
  // True when an interstitial is being shown.
  virtual bool ShowInterstitial(std::function<void()> onClose) = 0;
  virtual bool IsRewardedVideoReady() const = 0;
  virtual void ShowRewardedVideo(std::function<void()> onReceive) = 0;
  virtual bool IsBannerShowing() const = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace Quarn
