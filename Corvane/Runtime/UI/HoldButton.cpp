// HoldButton: the trigger's entries and the per-frame event.
#include "Corvane/Runtime/UI/HoldButton.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/EventTrigger.h"

namespace Corvane::Runtime::UI {

// Turns pointer events into a held flag and the flag into an event. The trigger entries wired in
// Awake only set or clear _isHolding, and Update raises onHold on each frame that finds it set.
void HoldButton::Awake() {
  auto* trigger = GetComponent<Engine::UI::EventTrigger>();
  if (!trigger) trigger = GetNode()->AddComponent<Engine::UI::EventTrigger>();
  _eventTrigger = trigger;
  // Entries already on the trigger are lost here; others must be added after this Awake.
  trigger->ClearEntries();
  const Engine::Ref<HoldButton> self(this);
  const auto holding = [self](bool value) {
    return [self, value](Engine::UI::PointerEventData&) {
      if (HoldButton* button = self.Get()) button->_isHolding = value;
    };
  };
  trigger->AddEntry(Engine::UI::EventTriggerType::PointerDown).callback.Connect(holding(true));
  trigger->AddEntry(Engine::UI::EventTriggerType::PointerUp).callback.Connect(holding(false));
  trigger->AddEntry(Engine::UI::EventTriggerType::PointerExit).callback.Connect(holding(false));
}

void HoldButton::SetOnHoldAction(std::function<void()> action) {
  onHold.Clear();
  AddOnHoldAction(std::move(action));
}

void HoldButton::AddOnHoldAction(std::function<void()> action) {
  // An empty action is skipped, so SetOnHoldAction with one just removes the listeners.
  if (action) onHold.Connect(std::move(action));
}

void HoldButton::Update() {
  if (_isHolding) onHold.InvokeSafe();
}

// Otherwise a button disabled in mid-press could still count as held when enabled again.
void HoldButton::OnDisable() { _isHolding = false; }

}  // namespace Corvane::Runtime::UI
