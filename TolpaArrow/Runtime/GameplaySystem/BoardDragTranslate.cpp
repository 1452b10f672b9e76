// Dragging the board with the fingers the board owns.
#include "TolpaArrow/Runtime/GameplaySystem/BoardDragTranslate.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Input/Gesture.h"
#include "Engine/UI/EventSystem.h"

namespace TolpaArrow {

// Drags the board by the fingers left once those consumed by the interface are dropped. The
// position is read before the move because the damping step needs the starting point, and that
// step runs even when no finger is down.
void BoardDragTranslate::Update() {
  const glm::vec3 before = GetNode()->LocalPosition();
  auto fingers = Engine::Gesture::Fingers();
  std::erase_if(fingers, [](const Engine::Touch& t) { return Engine::UI::EventSystem::PointerConsumed(t.fingerId); });
  const glm::vec2 delta = Engine::Gesture::ScreenDelta(fingers);
  // The length is compared squared, so 1e-10 skips moves shorter than 0.00001.
  if (glm::dot(delta, delta) >= 1e-10f) Translate(delta, Engine::Gesture::ScreenCenter(fingers));
  ApplyDamping(before, !fingers.empty());
}

}  // namespace TolpaArrow
