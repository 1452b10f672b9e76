// The rewarded side of a provider.
#pragma once

#include <functional>

namespace Quarn::Advertisement::Mediation {

class IRewardedVideoProvider {
 public:
  virtual ~IRewardedVideoProvider() = default;
  // True when an ad is being shown; `onReceive` runs when it grants its reward.
  virtual bool Show(std::function<void()> onReceive) = 0;
};

}  // namespace Quarn::Advertisement::Mediation
