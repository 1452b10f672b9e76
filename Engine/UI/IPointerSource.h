// Where the event system reads pointers each frame: positions in screen points and press edges.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "Engine/UI/PointerEventData.h"

namespace Engine::UI {

struct PointerSample {
  int pointerId = 0;
  glm::vec2 position{0};  // screen pixels, origin bottom-left
  bool down = false;      // held now
  bool pressedThisFrame = false;
  bool releasedThisFrame = false;
  bool cancelled = false;  // ended without a release (focus lost): no click
  bool hovers = false;  // a mouse: present while not pressed too
  PointerButton button = PointerButton::Left;
};

class IPointerSource {
 public:
  virtual ~IPointerSource() = default;
  // The pointers of this frame: every held one, every one released since the last read, hovering mice.
  virtual void ReadPointers(std::vector<PointerSample>& out) = 0;
  // The UI took this pointer's press: other readers of the same pointers should leave it alone.
  virtual void ClaimPointer(int /*pointerId*/) {}
};

}  // namespace Engine::UI
