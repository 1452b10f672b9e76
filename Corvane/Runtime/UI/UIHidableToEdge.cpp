// UIHidableToEdge: the moves and half-length fades of the show and the hide.
#include "Corvane/Runtime/UI/UIHidableToEdge.h"

#include <utility>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {

// Slides the rect between two anchored positions, with an optional fade half as long as the slide.
// A show puts the rect at hiddenPosition before its move starts, while a hide tracks its tweens so
// that a later show can cancel them. endCallback goes to one place: the move, without a rect the
// fade, and without either an immediate call.
Engine::UI::RectTransform* UIHidableToEdge::RectNode() {
  if (!_rectNode) _rectNode = Rect();
  return _rectNode.Get();
}

void UIHidableToEdge::ShowEffect() {
  UIEffect::ShowEffect();
  if (Engine::UI::RectTransform* rect = RectNode()) {
    rect->SetAnchoredPosition(hiddenPosition);
    Timed(Engine::UI::TweenAnchorPos(rect, shownPosition, duration)).SetEase(MoveEase()).SetDelay(delay);
  }
  if (useFade) {
    Group().SetAlpha(0);
    Timed(Engine::UI::TweenFade(&Group(), 1, duration * 0.5f)).SetDelay(delay);
  }
}

void UIHidableToEdge::HideEffect(std::function<void()> endCallback, float pDelay) {
  UIEffect::HideEffect(nullptr, pDelay);
  Engine::Tween fade;
  if (useFade) {
    // With duration 0.4 and pDelay 0.1 the fade waits 0.3 and runs for 0.2, so it ends at 0.5
    // together with the move.
    fade = Timed(Engine::UI::TweenFade(&Group(), 0, duration * 0.5f)).SetDelay(duration * 0.5f + pDelay);
    TrackHide(fade);
  }
  if (Engine::UI::RectTransform* rect = RectNode()) {
    TrackHide(Timed(Engine::UI::TweenAnchorPos(rect, hiddenPosition, duration))
                  .SetEase(MoveEase())
                  .SetDelay(pDelay)
                  .OnComplete(std::move(endCallback)));
  } else if (useFade) {
    fade.OnComplete(std::move(endCallback));
  } else if (endCallback) {
    endCallback();  // nothing to animate
  }
}

}  // namespace Corvane::Runtime::UI
