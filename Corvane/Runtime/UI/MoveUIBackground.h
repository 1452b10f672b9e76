// MoveUIBackground: a picture that drifts slowly one way behind menus and, once it has gone too far from
// where it started, fades out, jumps back to its start and fades in again.
#pragma once

#include <glm/vec2.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Corvane::Runtime::UI {

class MoveUIBackground : public Engine::Component {
 public:
  // Each half of the fade around a reset (game seconds).
  static constexpr float RESET_FADE = 0.25f;
  // Directions shorter than this count as none.
  static constexpr float MIN_DIRECTION = 1e-5f;

  // The rectangle that drifts; unset, the component logs an error at its start and does nothing.
  Engine::Ref<Engine::UI::RectTransform> background;
  // Faded at each reset; the graphic on the background's element when unset.
  Engine::Ref<Engine::UI::Graphic> bgImage;
  float moveSpeed = 25;    // units per second
  float moveRange = 4000;  // distance from the start that triggers a reset
  float targetAlpha = 0;   // the picture's alpha, taken at the start
  glm::vec2 m_direction{0};
  glm::vec2 m_startPosition{0};

  // A random point inside the unit circle, made a unit vector (or zero when it is too short).
  void SetNewRandomTarget();
  // The unit vector along `point`, or zero when the point is closer than MIN_DIRECTION to the origin.
  static glm::vec2 DirectionFrom(glm::vec2 point);
  // A reset is running: the picture is fading out before its jump back.
  bool IsResetting() const { return _resetting; }
  // Resets started so far.
  int ResetCount() const { return _resetCount; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Fade out, jump back, fade in. One reset per excursion: frames that stay out of range while the
  // picture fades out start no further fades.
  void ResetPosition();
  void FinishReset();

  bool _started = false;
  bool _resetting = false;
  int _resetCount = 0;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::MoveUIBackground, "Corvane.Runtime.UI", "MoveUIBackground");
