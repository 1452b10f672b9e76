// The rewarded unit's SDK calls and its reward.
#include "Quarn/Advertisement/Mediation/AdUnitRewarded.h"

#include <utility>

#include "Platform/Sdk/Mediation/IMediationSdk.h"

namespace Quarn::Advertisement::Mediation {

using Platform::Sdk::Mediation::IMediationSdk;

// Routes readiness, load and show to the mediation SDK by ad unit id and adds a reward event to
// the base's registrations. The id is read during registration, so it must be set before. The
// stored reward callback is used up by the first reward or dropped by a failed display.
void AdUnitRewarded::RegisterCallback() {
  AdUnit::RegisterCallback();
  AdCallback::RegisterOnAdReceivedRewardEvent(AdId(), [this, life = Life()](EAdFormat format, const Reward& reward, const AdInfoPtr& info) {
    if (life.lock()) OnReceived(format, reward, info);
  });
}

bool AdUnitRewarded::IsReadyInternal() const { return IMediationSdk::Current().IsRewardedAdReady(AdId()); }
void AdUnitRewarded::InternalLoad() { IMediationSdk::Current().LoadRewardedAd(AdId()); }
void AdUnitRewarded::InternalShow() { IMediationSdk::Current().ShowRewardedAd(AdId()); }

void AdUnitRewarded::OnDisplayFailed(EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr& info) {
  // Cleared before the base handles the failure, so a callback set during that handling is kept.
  _onReceived = nullptr;
  AdUnit::OnDisplayFailed(format, error, info);
}

// The reward's label and amount are not read.
void AdUnitRewarded::OnReceived(EAdFormat, const Reward&, const AdInfoPtr&) {
  // The field is emptied before the call, so the callback may set a new one, and a repeated reward
  // event finds nothing to run.
  if (auto onReceived = std::exchange(_onReceived, nullptr)) onReceived();
}

}  // namespace Quarn::Advertisement::Mediation
