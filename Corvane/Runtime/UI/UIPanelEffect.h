// UIPanelEffect: the element fades while its inner panel grows in from 0.8 (and shrinks back on hide).
#pragma once

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/Core/Ref.h"

namespace Corvane::Runtime::UI {

class UIPanelEffect : public UIEffect {
 public:
  // The inner panel that scales; without one only the fade runs.
  Engine::Ref<Engine::UI::RectTransform> panel;
  float delay = 0;
  float duration = 0.4f;
  bool canInteractWhileFading = true;

  // Kills the running tweens of the canvas group and the panel first.
  void ShowEffect() override;
  // Makes the element interactable again.
  void FinishShowEffect() override;
  void HideEffect(std::function<void()> endCallback, float pDelay) override;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIPanelEffect, "Corvane.Runtime.UI", "UIPanelEffect");
