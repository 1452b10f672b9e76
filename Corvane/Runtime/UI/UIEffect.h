// UIEffect: the base of the show-and-hide animations of UI elements. Activation plays the show;
// Close() plays the hide and deactivates the element once it has finished, so the next activation
// shows it again. Child effects hide together with this one.
#pragma once

#include <functional>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class CanvasGroup;
class RectTransform;
}  // namespace Engine::UI

namespace Corvane::Runtime::UI {

// Settings are read when a show or hide starts; an element built in code gets its effect while it is
// inactive, so that its first activation shows it with the final settings.
//
// A show that starts while a hide of this effect is still running cancels that hide (its tweens are
// killed without completing, so it never deactivates the element) and re-shows the child effects that
// hide took along. To show an element that may still be hiding, activate it anew (deactivate, then
// activate) or run ShowEffect().
class UIEffect : public Engine::Component {
 public:
  // Hidden together with this one; references to other elements' effects.
  std::vector<Engine::Ref<UIEffect>> childEffects;
  // Play the show whenever the element becomes active.
  bool autoPlay = true;
  // The tweens run on real time instead of game time.
  bool deltaTimeIndependent = false;
  // Rebuild every layout group below the element at once when the show starts and when it finishes.
  bool forceRebuildLayout = false;

  virtual void ShowEffect();
  virtual void FinishShowEffect();
  // Hides the child effects (no callback, same delay); the base has no animation, so `endCallback`
  // runs at once. Subclasses run it when their own hide tween completes.
  virtual void HideEffect(std::function<void()> endCallback, float pDelay);
  // The hide, then deactivation when `disable`.
  virtual void Close(bool disable, float pDelay);
  virtual void Close(float pDelay);
  void Close();
  // The hide, then `endCallback`, then deactivation.
  void Close(std::function<void()> endCallback);

  // A hide animation of this effect is running.
  bool IsHiding() const;

 protected:
  void OnEnable() override;

  // The tween on real or game time as `deltaTimeIndependent` says.
  Engine::Tween Timed(Engine::Tween tween) const;
  // A tween of the running hide: a show kills it before it completes.
  void TrackHide(const Engine::Tween& tween);
  // Runs FinishShowEffect on this effect if it still lives.
  std::function<void()> FinishShowCallback();
  // The element's canvas group, kept once found; one is added when the element has none.
  Engine::UI::CanvasGroup& Group();
  // The element's rect, or null.
  Engine::UI::RectTransform* Rect() const;

 private:
  // Kills the running hide and re-shows (or, when inactive, stops hiding) the child effects it took along.
  void CancelHide();
  void RebuildLayouts();
  std::function<void()> Deactivation(std::function<void()> first);

  std::vector<Engine::Tween> _hideTweens;
  Engine::Ref<Engine::UI::CanvasGroup> _canvasGroup;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::UIEffect, "Corvane.Runtime.UI", "UIEffect");
