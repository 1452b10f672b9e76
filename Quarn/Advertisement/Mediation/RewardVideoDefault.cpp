// The default rewarded side.
#include "Quarn/Advertisement/Mediation/RewardVideoDefault.h"

namespace Quarn::Advertisement::Mediation {

// Keeps one rewarded unit loaded and shows it on request, wiring the unit's events to the base
// class's handlers for each show.
RewardVideoDefault::RewardVideoDefault(std::string_view adUnitId) : DefaultUnitProvider(adUnitId) { Start(); }

void RewardVideoDefault::Load() {
  if (HoldsAnAd() || _unit->IsLoading()) return;
  LoadUnit();
}

bool RewardVideoDefault::Show(std::function<void()> onReceive) {
  if (!IsReady()) return false;
  // The handlers are set before the unit's Show, so an event raised during that call already finds
  // them.
  _unit->SetOnClose(WhileAlive([this] { OnClosed(_onClose); }));
  _unit->SetOnReceived(std::move(onReceive));
  _unit->SetOnShowSuccess(WhileAlive([this](const AdInfoPtr& info) { OpportunityShowSuccess(info); }));
  _unit->SetOnShowFail(WhileAlive([this](const ErrorInfoPtr& error) { OpportunityShowFail(error); }));
  return _unit->Show();
}

}  // namespace Quarn::Advertisement::Mediation
