// The ad unit's state machine.
#include "Quarn/Advertisement/Mediation/AdUnit.h"

#include "Quarn/Advertisement/Mediation/AdTrackMediation.h"
#include "Quarn/QuarnGo.h"

namespace Quarn::Advertisement::Mediation {

// Takes one ad unit from request to close. The ad unit id must be set before registration, since
// the router's events are bound to it here. Load stores its one-shot callbacks and asks the SDK
// for an ad, and OnLoaded or OnLoadFailed settles the request. Show marks the unit busy and delays
// the SDK call, and OnHidden or OnDisplayFailed frees it. Handlers lock the weak life token before
// they touch the unit.
void AdUnit::RegisterCallback() {
  const std::weak_ptr<int> life = Life();
  AdCallback::RegisterOnAdLoadedEvent(_adId, [this, life](EAdFormat format, const AdInfoPtr& info) {
    if (life.lock()) OnLoaded(format, info);
  });
  AdCallback::RegisterOnAdLoadFailedEvent(_adId, [this, life](EAdFormat format, const ErrorInfoPtr& error) {
    if (life.lock()) OnLoadFailed(format, error);
  });
  AdCallback::RegisterOnAdDisplayedEvent(_adId, [this, life](EAdFormat format, const AdInfoPtr& info) {
    if (life.lock()) OnShowSuccess(format, info);
  });
  AdCallback::RegisterOnAdDisplayFailedEvent(_adId, [this, life](EAdFormat format, const ErrorInfoPtr& error, const AdInfoPtr& info) {
    if (life.lock()) OnDisplayFailed(format, error, info);
  });
  AdCallback::RegisterOnAdHiddenEvent(_adId, [this, life](EAdFormat format, const AdInfoPtr& info) {
    if (life.lock()) OnHidden(format, info);
  });
  AdCallback::RegisterOnAdClickedEvent(_adId, [this, life](EAdFormat format, const AdInfoPtr& info) {
    if (life.lock()) OnClicked(format, info);
  });
}

void AdUnit::Load(InfoCallback onSuccess, ErrorCallback onFail) {
  if (HoldsLoadedAd()) {
    if (onFail) onFail(nullptr);
    return;
  }
  _isLoading = true;
  _onLoadSuccess = std::move(onSuccess);
  _onLoadFail = std::move(onFail);
  _state = EAdUnitState::Loading;
  AdTrackMediation::TrackAdRequestEvent(Format(), _adId);
  // Set when the request goes out, not when an ad arrives; until then an ad the SDK already holds
  // under this id does not count as ready.
  _firstLoad = true;
  // Comes last, so an answer arriving within this call finds the callbacks and the Loading state
  // in place.
  InternalLoad();
}

bool AdUnit::IsReady() const { return !_showInProgress && HoldsLoadedAd(); }

bool AdUnit::HoldsLoadedAd() const { return _firstLoad && IsReadyInternal(); }

bool AdUnit::Show() {
  if (!IsReady()) return false;
  _state = EAdUnitState::Showing;
  AdTrackMediation::TrackAdShowEvent(Format(), _adInfo);
  // Set before the delayed call, so a second Show in between is refused.
  _showInProgress = true;
  QuarnGo::Instance()->InvokeDelay(
      [this, life = Life()] {
        if (life.lock()) InternalShow();
      },
      ShowDelay());
  return true;
}

void AdUnit::OnLoaded(EAdFormat, const AdInfoPtr& adInfo) {
  _adInfo = adInfo;
  _isLoading = false;
  // Revenue of 0.0125 gives an eCPM of 12.5; missing info gives 0.
  _ecpm = adInfo ? adInfo->revenue * 1000 : 0;
  // Runs while the state still reads Loading, before the load-success record.
  if (auto onSuccess = std::exchange(_onLoadSuccess, nullptr)) onSuccess(_adInfo);
  _state = EAdUnitState::Loaded;
  AdTrackMediation::TrackAdLoadSuccessEvent(Format(), _adInfo, _bidPrice);
}

void AdUnit::OnLoadFailed(EAdFormat, const ErrorInfoPtr& error) {
  // Recorded before the callback, so a retry started there logs its request after this failure.
  AdTrackMediation::TrackAdLoadFailEvent(Format(), _adId, error);
  _isLoading = false;
  // The exchange empties the member before the call, so a callback stored by a new Load inside it
  // is not wiped.
  if (auto onFail = std::exchange(_onLoadFail, nullptr)) onFail(error);
  _state = EAdUnitState::LoadFailed;
}

void AdUnit::OnShowSuccess(EAdFormat, const AdInfoPtr&) {
  // Hands over the info kept from loading, not the event's, which is why _adInfo is cleared only
  // afterwards.
  if (auto onSuccess = std::exchange(_onShowSuccess, nullptr)) onSuccess(_adInfo);
  _adInfo = nullptr;
  _state = EAdUnitState::Displayed;
  _ecpm = 0;
}

void AdUnit::OnDisplayFailed(EAdFormat, const ErrorInfoPtr& error, const AdInfoPtr&) {
  // Cleared before both callbacks, so either may start another show.
  _showInProgress = false;
  if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
  if (auto onFail = std::exchange(_onShowFail, nullptr)) onFail(error);
  _state = EAdUnitState::DisplayFailed;
}

void AdUnit::OnHidden(EAdFormat format, const AdInfoPtr& info) {
  _showInProgress = false;  // before the close callback, which may load or show again
  AdTrackMediation::TrackAdShowEndEvent(format, info);
  if (auto onClose = std::exchange(_onClose, nullptr)) onClose();
}

void AdUnit::OnClicked(EAdFormat format, const AdInfoPtr& info) { AdTrackMediation::TrackAdClickEvent(format, info); }

}  // namespace Quarn::Advertisement::Mediation
