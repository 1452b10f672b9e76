// UIPanelEffect: the fade and the panel's scale of the show and the hide.
#include "Corvane/Runtime/UI/UIPanelEffect.h"

#include <utility>

#include <glm/vec3.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTweens.h"

namespace Corvane::Runtime::UI {
namespace {

// Fades the element's canvas group while an inner panel scales between 0.8 and full size. A show
// cancels a running hide, kills what else runs on the same targets, sets the start values and then
// starts its tweens; the completed fade leads to FinishShowEffect. On hide the fade carries
// endCallback, and the scale runs beside it with the same delay and duration.
constexpr float PANEL_SMALL_SCALE = 0.8f;

}  // namespace

void UIPanelEffect::ShowEffect() {
  UIEffect::ShowEffect();
  auto& group = Group();
  Engine::UI::RectTransform* inner = panel.Get();
  // CancelHide reaches only tracked hide tweens. Those of an earlier show are not tracked, so they
  // are killed by target before new ones drive the same values.
  Engine::Tweens::KillTarget(&group);
  if (inner) {
    Engine::Tweens::KillTarget(inner);
    Engine::Tweens::KillTarget(inner->GetNode());
  }
  group.SetInteractable(canInteractWhileFading);
  group.SetAlpha(0);
  Timed(Engine::UI::TweenFade(&group, 1, duration)).OnComplete(FinishShowCallback()).SetDelay(delay);
  if (inner) {
    inner->GetNode()->SetLocalScale(glm::vec3(PANEL_SMALL_SCALE));
    Timed(Engine::TweenScale(inner->GetNode(), 1.0f, duration)).SetDelay(delay).SetEase(Engine::Ease::OutBack);
  }
}

void UIPanelEffect::FinishShowEffect() {
  UIEffect::FinishShowEffect();
  Group().SetInteractable(true);
}

void UIPanelEffect::HideEffect(std::function<void()> endCallback, float pDelay) {
  UIEffect::HideEffect(nullptr, pDelay);
  TrackHide(Timed(Engine::UI::TweenFade(&Group(), 0, duration)).OnComplete(std::move(endCallback)).SetDelay(pDelay));
  if (Engine::UI::RectTransform* inner = panel.Get()) {
    TrackHide(Timed(Engine::TweenScale(inner->GetNode(), PANEL_SMALL_SCALE, duration))
                  .SetDelay(pDelay)
                  .SetEase(Engine::Ease::InBack));
  }
}

}  // namespace Corvane::Runtime::UI
