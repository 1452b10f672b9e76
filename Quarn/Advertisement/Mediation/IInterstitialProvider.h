// The interstitial side of a provider.
#pragma once

#include <functional>

namespace Quarn::Advertisement::Mediation {

class IInterstitialProvider {
 public:
  virtual ~IInterstitialProvider() = default;
  // True when an ad is being shown; `onClose` runs when it closes (or fails to display).
  virtual bool Show(std::function<void()> onClose) = 0;
};

}  // namespace Quarn::Advertisement::Mediation
