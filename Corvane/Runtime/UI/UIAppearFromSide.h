// UIAppearFromSide: the element fades in while it slides in from the side, and slides on out the other way.
#pragma once

#include <glm/vec2.hpp>

#include "Corvane/Runtime/UI/UIEffect.h"

namespace Corvane::Runtime::UI {

class UIAppearFromSide : public UIEffect {
 public:
  float deltaX = 1000;
  float duration = 0.5f;
  float delay = 0;

  void SetDelay(float pDelay) { delay = pDelay; }

  // Slides from the current x + deltaX to the x recorded at the first show.
  void ShowEffect() override;
  // Slides to the recorded x - deltaX while fading out, then puts the element back at the recorded position.
  void HideEffect(std::function<void()> endCallback, float pDelay) override;

 private:
  // Once for the effect's life: the position the slides come back to.
  void RecordOriginalPosition(const Engine::UI::RectTransform& rect);

  glm::vec2 _originalPosition{0};
  bool _originalPositionSet = false;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIAppearFromSide, "Corvane.Runtime.UI", "UIAppearFromSide");
