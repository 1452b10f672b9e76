// Touch: one finger on the screen as the frame sees it (the mouse's primary button is touch 0).
#pragma once

#include <glm/glm.hpp>

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, lower-left origin
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
  // A layer above the game (an interface element) took this touch; gestures and taps skip it.
  bool claimed = false;

  bool IsActive() const { return phase != TouchPhase::Ended && phase != TouchPhase::Cancelled; }
};

}  // namespace Engine
