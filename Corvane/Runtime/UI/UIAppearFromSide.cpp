// UIAppearFromSide: the slide and fade of the show and the hide.
#include "Corvane/Runtime/UI/UIAppearFromSide.h"

#include <utility>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {

// Slides and fades an element around a home position that is recorded once, by whichever of show
// or hide runs first. Later calls reuse it, because the element may then be in mid-slide and its
// current position would be wrong as a home. With home x 0 and deltaX 1000, a show runs from 1000
// to 0 and a hide from 0 to -1000.
void UIAppearFromSide::RecordOriginalPosition(const Engine::UI::RectTransform& rect) {
  if (_originalPositionSet) return;
  _originalPosition = rect.AnchoredPosition();
  _originalPositionSet = true;
}

void UIAppearFromSide::ShowEffect() {
  UIEffect::ShowEffect();
  auto& group = Group();
  group.SetAlpha(0);
  Timed(Engine::UI::TweenFade(&group, 1, duration)).SetDelay(delay);

  Engine::UI::RectTransform* rect = Rect();
  if (!rect) return;
  RecordOriginalPosition(*rect);
  const glm::vec2 current = rect->AnchoredPosition();
  rect->SetAnchoredPosition({current.x + deltaX, current.y});
  Timed(Engine::UI::TweenAnchorPosX(rect, _originalPosition.x, duration)).SetDelay(delay).OnComplete(FinishShowCallback());
}

void UIAppearFromSide::HideEffect(std::function<void()> endCallback, float pDelay) {
  // The base gets no callback, since endCallback is attached to one of the tweens below.
  UIEffect::HideEffect(nullptr, pDelay);
  Engine::Tween fade = Timed(Engine::UI::TweenFade(&Group(), 0, duration)).SetDelay(pDelay);
  TrackHide(fade);

  Engine::UI::RectTransform* rect = Rect();
  if (!rect) {
    // Without a rectangle there is no slide, so the fade reports the end.
    fade.OnComplete(std::move(endCallback));
    return;
  }
  RecordOriginalPosition(*rect);  // a hide before any show keeps the element where it is
  Engine::Tween move = Timed(Engine::UI::TweenAnchorPosX(rect, _originalPosition.x - deltaX, duration)).SetDelay(pDelay);
  move.OnComplete([rectRef = Engine::Ref<Engine::UI::RectTransform>(rect), home = _originalPosition,
                   endCallback = std::move(endCallback)] {
    // Called while the element is still off to the side; the jump home follows. The rectangle is
    // looked up again afterwards, as the callback may have destroyed it.
    if (endCallback) endCallback();
    if (auto* r = rectRef.Get()) r->SetAnchoredPosition(home);
  });
  TrackHide(move);
}

}  // namespace Corvane::Runtime::UI
