// UIZoom: the scales and fades of the show and the hide.
#include "Corvane/Runtime/UI/UIZoom.h"

#include <utility>

#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {

// The transform of a UI element is its node and its rect together.
void UIZoom::KillTransformTweens() {
  Engine::Tweens::KillTarget(GetNode());
  if (auto* rect = Rect()) Engine::Tweens::KillTarget(rect);
}

Engine::Tween UIZoom::Curved(Engine::Tween tween) const {
  // Without a custom curve the tween keeps the ease it was created with.
  if (useCustomCurve) tween.SetEase(curve);
  return Timed(std::move(tween));
}

void UIZoom::ShowEffect() {
  UIEffect::ShowEffect();
  KillTransformTweens();
  GetNode()->SetLocalScale(startScale);
  // The scale, not the fade, leads to FinishShowEffect. With delay and duration both 0.5 the fade
  // runs from 0 to 0.5 seconds and the scale from 0.5 to 1.0.
  Curved(Engine::TweenScale(GetNode(), endScale, duration)).SetDelay(delay).OnComplete(FinishShowCallback());
  if (useFade) {
    auto& group = Group();
    Engine::Tweens::KillTarget(&group);
    group.SetAlpha(0);
    Timed(Engine::UI::TweenFade(&group, 1, duration));
  }
}

void UIZoom::HideEffect(std::function<void()> endCallback, float pDelay) {
  UIEffect::HideEffect(nullptr, pDelay);
  // A show that is still scaling is not tracked and would otherwise work against this hide.
  KillTransformTweens();
  // The scale carries endCallback with or without the fade; both tweens last closeDuration.
  TrackHide(Curved(Engine::TweenScale(GetNode(), startScale, closeDuration)).OnComplete(std::move(endCallback)));
  if (useFade) {
    auto& group = Group();
    Engine::Tweens::KillTarget(&group);
    TrackHide(Timed(Engine::UI::TweenFade(&group, 0, closeDuration)));
  }
}

}  // namespace Corvane::Runtime::UI
