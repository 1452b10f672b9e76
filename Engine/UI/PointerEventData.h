// What a pointer handler is told: which pointer, where (UI space), how it moved, and what it pressed.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Core/Ref.h"

namespace Engine::UI {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
  int pointerId = 0;
  glm::vec2 position{0};       // UI space: screen pixels, origin bottom-left
  glm::vec2 delta{0};          // movement since the last frame
  glm::vec2 pressPosition{0};  // where the current press began
  PointerButton button = PointerButton::Left;
  bool dragging = false;
  Ref<Node> pointerEnter;     // the node under the pointer
  Ref<Node> pointerPress;     // the node that took the press
  Ref<Node> rawPointerPress;  // the node hit by the press
  Ref<Node> pointerDrag;      // the node that takes the drag
  bool used = false;

  void Use() { used = true; }
};

}  // namespace Engine::UI
