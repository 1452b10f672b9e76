// ToggleButton: an on/off button whose icon shows its state and which tells each change.
#pragma once

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class Image;
}

namespace Corvane::Runtime::UI {

class ToggleButton : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Image> icon;
  std::string iconOn;   // sprite names
  std::string iconOff;
  Engine::Event<bool> OnValueChanged;

  // An equal state changes nothing; otherwise the icon follows and, when asked, the change is told.
  virtual void SetState(bool state, bool invokeEvent = true);
  virtual void OnClick();
  bool IsOn() const { return _isOn; }

 private:
  bool _isOn = false;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::ToggleButton, "Corvane.Runtime.UI", "ToggleButton");
