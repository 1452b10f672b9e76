// PinchTutorial: watching the board's scale.
#include "TolpaArrow/Runtime/UISystem/Gameplay/PinchTutorial.h"

#include <glm/geometric.hpp>

#include "Engine/Core/Node.h"

namespace TolpaArrow {

// Remembers the board's scale at each enable and hides its own node on the first update that finds
// the scale far enough from it.
void PinchTutorial::OnEnable() {
  if (const Engine::Node* node = board.Get()) initialScale = node->LocalScale();
}

void PinchTutorial::Update() {
  const Engine::Node* node = board.Get();
  if (!node) return;
  const glm::vec3 change = node->LocalScale() - initialScale;
  // Both sides are squared: 1e-10 means a move of 1e-5 in scale.
  if (glm::dot(change, change) >= SCALE_EPSILON) GetNode()->SetActive(false);
}

}  // namespace TolpaArrow
