// UIHidableToEdge: the element moves between a hidden and a shown anchored position, optionally fading.
#pragma once

#include <glm/vec2.hpp>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"

namespace Corvane::Runtime::UI {

class UIHidableToEdge : public UIEffect {
 public:
  glm::vec2 hiddenPosition{0};
  glm::vec2 shownPosition{0};
  float delay = 0;
  float duration = 0;
  bool useFade = false;
  bool useCustomEase = false;
  Engine::Ease ease = Engine::DEFAULT_EASE;

  // Hidden to shown; with useFade the fade-in takes the first half of the move.
  void ShowEffect() override;
  // Shown to hidden; with useFade the fade-out takes the second half of the move.
  void HideEffect(std::function<void()> endCallback, float pDelay) override;

 private:
  Engine::Ease MoveEase() const { return useCustomEase ? ease : Engine::Ease::OutQuad; }
  Engine::UI::RectTransform* RectNode();

  Engine::Ref<Engine::UI::RectTransform> _rectNode;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIHidableToEdge, "Corvane.Runtime.UI", "UIHidableToEdge");
