// The default provider's rewarded side: one unit with a fixed ad unit id, kept loaded.
#pragma once

#include <functional>
#include <string_view>

#include "Quarn/Advertisement/Mediation/AdUnitRewarded.h"
#include "Quarn/Advertisement/Mediation/DefaultUnitProvider.h"
#include "Quarn/Advertisement/Mediation/IRewardedVideoProvider.h"

namespace Quarn::Advertisement::Mediation {

class RewardVideoDefault final : public DefaultUnitProvider<AdUnitRewarded>, public IRewardedVideoProvider {
 public:
  // Creates the unit and starts loading it.
  explicit RewardVideoDefault(std::string_view adUnitId);

  EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
  // A load request unless an ad is held or a load is still out.
  void Load() override;
  // Not ready: false, and onReceive never runs. Otherwise it runs once when the ad grants its reward.
  bool Show(std::function<void()> onReceive) override;
  // Runs once at the next close; nothing in the game sets it.
  void SetOnClose(std::function<void()> onClose) { _onClose = std::move(onClose); }

 private:
  std::function<void()> _onClose;
};

}  // namespace Quarn::Advertisement::Mediation
