// UIFadeUp: the fades of the show and the hide.
#include "Corvane/Runtime/UI/UIFadeUp.h"

#include <utility>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {

// Fades the canvas group's alpha up from 0 on show and back to 0 on hide. The base show runs first
// so that a running hide is cancelled; the base hide gets no callback, because endCallback belongs
// to the completion of this fade.
void UIFadeUp::ShowEffect() {
  UIEffect::ShowEffect();
  auto& group = Group();
  group.SetInteractable(canInteractWhileFading);
  group.SetAlpha(0);
  Timed(Engine::UI::TweenFade(&group, 1, duration)).OnComplete(FinishShowCallback()).SetDelay(delay);
}

void UIFadeUp::FinishShowEffect() {
  UIEffect::FinishShowEffect();
  Group().SetInteractable(true);
}

void UIFadeUp::HideEffect(std::function<void()> endCallback, float pDelay) {
  UIEffect::HideEffect(nullptr, pDelay);
  TrackHide(Timed(Engine::UI::TweenFade(&Group(), 0, duration)).OnComplete(std::move(endCallback)).SetDelay(pDelay));
}

}  // namespace Corvane::Runtime::UI
