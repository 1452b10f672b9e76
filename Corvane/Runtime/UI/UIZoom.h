// UIZoom: the element scales from a start scale to an end scale on show and back on hide, optionally fading.
#pragma once

#include <glm/vec3.hpp>

#include "Corvane/Runtime/UI/UIEffect.h"
#include "Engine/Tween/Ease.h"

namespace Corvane::Runtime::UI {

class UIZoom : public UIEffect {
 public:
  glm::vec3 startScale{0, 0, 0};
  glm::vec3 endScale{1, 1, 1};
  bool useCustomCurve = false;
  bool useFade = false;
  Engine::Ease curve = Engine::Ease::OutBack;
  float duration = 0.5f;
  float delay = 0;
  float closeDuration = 0.5f;

  // Kills the running tweens of the element's transform first; `delay` holds back the scale, not the fade.
  void ShowEffect() override;
  // Starts at once: the delay reaches only the child effects.
  void HideEffect(std::function<void()> endCallback, float pDelay) override;

 private:
  void KillTransformTweens();
  Engine::Tween Curved(Engine::Tween tween) const;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIZoom, "Corvane.Runtime.UI", "UIZoom");
