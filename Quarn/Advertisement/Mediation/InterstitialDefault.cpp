// The default interstitial side.
#include "Quarn/Advertisement/Mediation/InterstitialDefault.h"

namespace Quarn::Advertisement::Mediation {

// Keeps one interstitial unit and wires a fresh set of callbacks to it before each show, so
// closing, display and failure reach this provider as well as the caller.
InterstitialDefault::InterstitialDefault(std::string_view adUnitId) : DefaultUnitProvider(adUnitId) { Start(); }

void InterstitialDefault::Load() {
  if (HoldsAnAd()) return;
  LoadUnit();
}

bool InterstitialDefault::Show(std::function<void()> onClose, std::function<void()> onDisplayed) {
  if (!IsReady()) {
    if (onClose) onClose();
    return false;
  }
  _onClosed = std::move(onClose);
  // The close handler reads _onClosed when the ad closes, not now, so it runs whatever callback
  // the member holds by then.
  _unit->SetOnClose(WhileAlive([this] { OnClosed(_onClosed); }));
  _unit->SetOnShowSuccess(WhileAlive([this, onDisplayed = std::move(onDisplayed)](const AdInfoPtr& info) {
    if (onDisplayed) onDisplayed();
    OpportunityShowSuccess(info);
  }));
  _unit->SetOnShowFail(WhileAlive([this](const ErrorInfoPtr& error) { OpportunityShowFail(error); }));
  return _unit->Show();
}

}  // namespace Quarn::Advertisement::Mediation
