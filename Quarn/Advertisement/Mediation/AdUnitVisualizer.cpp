// The ad debug panel's row.
#include "Quarn/Advertisement/Mediation/AdUnitVisualizer.h"

#include "Platform/Reflection/EnumNames.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Advertisement/Mediation/AdUnit.h"

namespace Quarn::Advertisement::Mediation {

// Turns an ad unit's state into the row's texts and colours, and a click into a load or a show.
// SetAdUnit stores the unit with its life token, and Update and OnClick reach it through Unit(),
// so both do nothing once it is gone.
Engine::Color AdUnitVisualizer::ColorFor(EAdUnitState state) {
  switch (state) {
    case EAdUnitState::Loading:
      return LoadingColor;
    case EAdUnitState::Loaded:
      return LoadedColor;
    case EAdUnitState::LoadFailed:
      return LoadFailedColor;
    case EAdUnitState::Displayed:
      return DisplayedColor;
    default:
      return OtherColor;
  }
}

void AdUnitVisualizer::SetAdUnit(AdUnit* adUnit) {
  _adUnit = adUnit;
  // An empty token can never be locked, so after a null unit Unit() returns null.
  _adUnitLife = adUnit ? adUnit->Life() : std::weak_ptr<int>();
  txtId.text = adUnit ? adUnit->Identifier() + "\n" + adUnit->AdId() : std::string();
}

AdUnit* AdUnitVisualizer::Unit() const { return _adUnitLife.lock() ? _adUnit : nullptr; }

void AdUnitVisualizer::Update() {
  const AdUnit* unit = Unit();
  if (!unit) return;
  _textColor = ColorFor(unit->State());
  txtState.text = Platform::Reflection::EnumText(unit->State());
  if (txtState.color != _textColor) txtState.color = _textColor;
  // The test is on the unrounded value: an eCPM of 0.001 shows as "$0.00", not as an empty text.
  txtRevenue.text = unit->Ecpm() != 0 ? "$" + AdText::Fixed(unit->Ecpm(), 2) : std::string();
}

void AdUnitVisualizer::OnClick() {
  AdUnit* unit = Unit();
  if (!unit) return;
  switch (unit->State()) {
    case EAdUnitState::None:
    case EAdUnitState::LoadFailed:
      unit->Load(nullptr, nullptr);
      break;
    case EAdUnitState::Loaded:
      unit->Show();
      break;
    // A click while the unit is loading or displayed starts no second load or show.
    default:
      break;
  }
}

}  // namespace Quarn::Advertisement::Mediation
