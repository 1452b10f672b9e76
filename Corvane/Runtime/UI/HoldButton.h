// HoldButton: raises onHold every frame while a pointer holds the element down (until it lifts or leaves).
#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class EventTrigger;
}

namespace Corvane::Runtime::UI {

class HoldButton : public Engine::Component {
 public:
  Engine::Event<> onHold;

  // Every listener of onHold goes, then `action` is added.
  void SetOnHoldAction(std::function<void()> action);
  void AddOnHoldAction(std::function<void()> action);
  bool IsHolding() const { return _isHolding; }

 protected:
  // Takes the element's pointer trigger (adding one), clears it and listens for down, up and exit.
  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::UI::EventTrigger> _eventTrigger;
  bool _isHolding = false;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::HoldButton, "Corvane.Runtime.UI", "HoldButton");
