// PuzzlePlayer: the tap input of a level: a press and release within 8 pixels (a finger or the mouse)
// sends the piece under it through the main camera's ray, as a move out or a crash. Presses that began on
// the interface, and every finger of a two-finger gesture until all have lifted, never tap.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"

namespace TolpaArrow {

class Arrow;

class PuzzlePlayer : public Engine::Component {
 public:
  static constexpr float TAP_THRESHOLD = 8;   // pixels between press and release
  static constexpr float TAP_DISTANCE = 1000;  // world units of the tap's ray

  bool IsPuzzleActive = false;
  Engine::Event<Arrow*> OnArrowCrashed;
  Engine::Event<> OnArrowMoved;

  // A tap at a screen point (pixels, lower-left origin).
  void TryMoveArrowAtScreenPoint(const glm::vec2& screenPoint);

 protected:
  void Update() override;

 private:
  void CheckTouches();
  void CheckMouse();

  glm::vec2 _downPosition{0.0f};
  // A gesture of two or more fingers is under way; no tap until every finger has lifted.
  bool _multiTouch = false;
};

}  // namespace TolpaArrow
