// Button: click handling.
#include "Engine/UI/Button.h"

namespace Engine::UI {

// Raises onClick for left clicks and direct Press calls alike, both behind one interactable check.
void Button::Press() {
  if (!IsInteractable()) return;
  onClick.InvokeSafe();
}

void Button::OnPointerClick(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  Press();
}

}  // namespace Engine::UI
