// UIDropDown: the bounce from above the recorded position.
#include "Corvane/Runtime/UI/UIDropDown.h"

#include "Engine/Tween/Ease.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {

// Drops the element onto the position remembered in Awake. Each show starts from that position
// plus offsetY, not from the current one, so a show that interrupts a drop doesn't shift the
// landing place.
void UIDropDown::Awake() {
  if (auto* rect = Rect()) originalAnchoredPosition = rect->AnchoredPosition();
}

void UIDropDown::ShowEffect() {
  UIEffect::ShowEffect();
  Engine::UI::RectTransform* rect = Rect();
  if (!rect) return;
  rect->SetAnchoredPosition({originalAnchoredPosition.x, originalAnchoredPosition.y + offsetY});
  Engine::UI::TweenAnchorPos(rect, originalAnchoredPosition, duration).SetEase(Engine::Ease::OutBounce).SetDelay(delay);
}

}  // namespace Corvane::Runtime::UI
