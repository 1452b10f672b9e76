// UIDropDown: the element drops in from above its place with a bounce; it has no hide animation.
#pragma once

#include <glm/vec2.hpp>

#include "Corvane/Runtime/UI/UIEffect.h"

namespace Corvane::Runtime::UI {

class UIDropDown : public UIEffect {
 public:
  float offsetY = 150;
  float duration = 0.4f;
  float delay = 0;
  // Where the drop ends: the anchored position the element had when the effect woke.
  glm::vec2 originalAnchoredPosition{0};

  // Always on game time, and without a completion, so FinishShowEffect never runs.
  void ShowEffect() override;

 protected:
  void Awake() override;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIDropDown, "Corvane.Runtime.UI", "UIDropDown");
