// Selectable: interactable state and state tint.
#include "Engine/UI/Selectable.h"

#include "Engine/Core/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine::UI {

// Keeps a target graphic tinted to match the control's state. The pointer handlers and setters
// only store a flag or value and then call ApplyTint, which works out the state afresh through
// State and hands the matching colour to the graphic. No state is stored, so nothing can go stale,
// and LateUpdate repeats the step to pick up changes in the canvas groups above.
void Selectable::Awake() {
  if (!_targetGraphic) _targetGraphic = Ref<Graphic>(GetNode()->GetComponent<Graphic>());
}

void Selectable::OnEnable() { ApplyTint(); }

void Selectable::OnDisable() {
  // Both flags are dropped so that a control enabled again does not come back Highlighted or
  // Pressed from an earlier pointer.
  _pointerInside = false;
  _pointerDown = false;
  if (Graphic* graphic = TargetGraphic()) graphic->SetStateTint(glm::vec4(1));
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::SetInteractable(bool value) {
  _interactable = value;
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return _interactable && IsActiveAndEnabled() && CanvasGroup::InteractableOf(*GetNode());
}

Graphic* Selectable::TargetGraphic() const { return _targetGraphic.Get(); }

void Selectable::SetTargetGraphic(Graphic* graphic) {
  // The old graphic goes back to white, or it would keep the last state's colour. Null is accepted
  // and leaves the control without a target.
  if (Graphic* old = _targetGraphic.Get(); old && old != graphic) old->SetStateTint(glm::vec4(1));
  _targetGraphic = Ref<Graphic>(graphic);
  ApplyTint();
}

void Selectable::SetColors(const ColorBlock& colors) {
  _colors = colors;
  ApplyTint();
}

SelectionState Selectable::State() const {
  // The order is the priority. A press held while the pointer slides off stays Pressed, since
  // OnPointerExit clears only _pointerInside.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::ApplyTint() {
  Graphic* graphic = TargetGraphic();
  // The node is checked because State can dereference it through IsInteractable.
  if (!graphic || !GetNode()) return;
  switch (State()) {
    case SelectionState::Normal: graphic->SetStateTint(_colors.normal); break;
    case SelectionState::Highlighted: graphic->SetStateTint(_colors.highlighted); break;
    case SelectionState::Pressed: graphic->SetStateTint(_colors.pressed); break;
    case SelectionState::Disabled: graphic->SetStateTint(_colors.disabled); break;
  }
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& data) {
  if (data.button != PointerButton::Left) return;
  _pointerDown = true;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& data) {
  // Same filter as in OnPointerDown, so releasing another button does not end a left press.
  if (data.button != PointerButton::Left) return;
  _pointerDown = false;
  ApplyTint();
}

}  // namespace Engine::UI
