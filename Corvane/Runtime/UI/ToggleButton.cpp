// ToggleButton: the state, its icon and its event.
#include "Corvane/Runtime/UI/ToggleButton.h"

#include "Engine/UI/Image.h"

namespace Corvane::Runtime::UI {

void ToggleButton::SetState(bool state, bool invokeEvent) {
  if (state == _isOn) return;
  _isOn = state;
  if (Engine::UI::Image* image = icon.Get()) image->SetSprite(_isOn ? iconOn : iconOff);
  if (invokeEvent) OnValueChanged.InvokeSafe(_isOn);
}

void ToggleButton::OnClick() { SetState(!_isOn, true); }

}  // namespace Corvane::Runtime::UI
