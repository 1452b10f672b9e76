// A rewarded mediation ad unit: also runs its one-shot reward callback when the SDK grants the reward.
#pragma once

#include <functional>

#include "Quarn/Advertisement/Mediation/AdUnit.h"

namespace Quarn::Advertisement::Mediation {

class AdUnitRewarded : public AdUnit {
 public:
  EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
  void RegisterCallback() override;
  void SetOnReceived(std::function<void()> onReceived) { _onReceived = std::move(onReceived); }

 protected:
  bool IsReadyInternal() const override;
  void InternalLoad() override;
  void InternalShow() override;
  float ShowDelay() const override { return 0; }
  // A failed display also drops the reward callback, so it can never reach a later show.
  void OnDisplayFailed(EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr& info) override;

 private:
  void OnReceived(EAdFormat format, const Reward& reward, const AdInfoPtr& info);

  std::function<void()> _onReceived;
};

}  // namespace Quarn::Advertisement::Mediation
