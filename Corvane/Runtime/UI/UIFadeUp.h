// UIFadeUp: the element fades in on show and out on hide, optionally not interactable while fading in.
#pragma once

#include "Corvane/Runtime/UI/UIEffect.h"

namespace Corvane::Runtime::UI {

class UIFadeUp : public UIEffect {
 public:
  float delay = 0;
  float duration = 0.4f;
  bool canInteractWhileFading = true;

  void ShowEffect() override;
  // Makes the element interactable again.
  void FinishShowEffect() override;
  void HideEffect(std::function<void()> endCallback, float pDelay) override;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIFadeUp, "Corvane.Runtime.UI", "UIFadeUp");
