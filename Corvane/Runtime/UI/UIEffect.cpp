// UIEffect: activation, layout rebuilds, the child hides, Close and the cancelling of a running hide.
#include "Corvane/Runtime/UI/UIEffect.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"

namespace Corvane::Runtime::UI {

// Base for show-and-hide animations: activation starts ShowEffect, and the Close overloads run the
// virtual HideEffect, passing a callback from Deactivation when the node is to be switched off at
// the end. Hide tweens registered through TrackHide collect in _hideTweens, which IsHiding and
// CancelHide work on. ShowEffect begins with CancelHide, so an override calls the base before it
// starts tweens of its own.
void UIEffect::OnEnable() {
  try {
    if (autoPlay) ShowEffect();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

void UIEffect::ShowEffect() {
  CancelHide();
  if (forceRebuildLayout) RebuildLayouts();
}

void UIEffect::FinishShowEffect() {
  if (forceRebuildLayout) RebuildLayouts();
}

void UIEffect::HideEffect(std::function<void()> endCallback, float pDelay) {
  for (const auto& child : childEffects) {
    // Children get no callback, so the end of this hide does not wait for theirs.
    if (UIEffect* effect = child.Get()) effect->HideEffect(nullptr, pDelay);
  }
  if (endCallback) endCallback();
}

void UIEffect::Close(bool disable, float pDelay) {
  if (disable) {
    HideEffect(Deactivation(nullptr), pDelay);
  } else {
    HideEffect(nullptr, pDelay);
  }
}

void UIEffect::Close(float pDelay) { Close(true, pDelay); }

void UIEffect::Close() { Close(true, 0.0f); }

void UIEffect::Close(std::function<void()> endCallback) { HideEffect(Deactivation(std::move(endCallback)), 0.0f); }

bool UIEffect::IsHiding() const {
  return std::any_of(_hideTweens.begin(), _hideTweens.end(), [](const Engine::Tween& t) { return t.IsActive(); });
}

Engine::Tween UIEffect::Timed(Engine::Tween tween) const {
  tween.SetUpdate(deltaTimeIndependent);
  return tween;
}

void UIEffect::TrackHide(const Engine::Tween& tween) {
  // Ended tweens are dropped whenever one is added, so the list does not grow over repeated hides.
  std::erase_if(_hideTweens, [](const Engine::Tween& t) { return !t.IsActive(); });
  _hideTweens.push_back(tween);
}

std::function<void()> UIEffect::FinishShowCallback() {
  return [self = Engine::Ref<UIEffect>(this)] {
    if (UIEffect* effect = self.Get()) effect->FinishShowEffect();
  };
}

Engine::UI::CanvasGroup& UIEffect::Group() {
  if (!_canvasGroup) _canvasGroup = GetComponent<Engine::UI::CanvasGroup>();
  if (!_canvasGroup) _canvasGroup = GetNode()->AddComponent<Engine::UI::CanvasGroup>();
  return *_canvasGroup;
}

Engine::UI::RectTransform* UIEffect::Rect() const { return Engine::UI::RectTransform::Of(*GetNode()); }

void UIEffect::CancelHide() {
  if (!IsHiding()) return;
  // The list is emptied before the first kill, so anything that asks during the kills finds this
  // effect no longer hiding.
  auto tweens = std::move(_hideTweens);
  _hideTweens.clear();
  for (auto& tween : tweens) tween.Kill(false);
  for (const auto& child : childEffects) {
    UIEffect* effect = child.Get();
    // A child whose own hide is not running is left alone, so its show is not replayed.
    if (!effect || !effect->IsHiding()) continue;
    if (effect->IsActiveAndEnabled()) {
      effect->ShowEffect();
    } else {
      effect->CancelHide();  // its own activation shows it
    }
  }
}

void UIEffect::RebuildLayouts() {
  for (auto* group : GetNode()->GetComponentsInChildren<Engine::UI::LayoutGroup>()) {
    Engine::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(group->Rect());
  }
}

std::function<void()> UIEffect::Deactivation(std::function<void()> first) {
  return [node = Engine::Ref<Engine::Node>(GetNode()), first = std::move(first)] {
    if (first) first();
    // The node is looked up only after first has run, so the null check also covers whatever that
    // callback did to it.
    if (Engine::Node* element = node.Get()) element->SetActive(false);
  };
}

}  // namespace Corvane::Runtime::UI
