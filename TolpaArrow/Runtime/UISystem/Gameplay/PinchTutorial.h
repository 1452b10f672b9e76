// PinchTutorial: the pinch hint goes away as soon as the player has pinched the board (its scale moved
// from the one it had when the hint appeared).
#pragma once

#include <glm/vec3.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace TolpaArrow {

class PinchTutorial : public Engine::Component {
 public:
  // A squared scale change of at least this counts as a pinch.
  static constexpr float SCALE_EPSILON = 1e-10f;

  Engine::Ref<Engine::Node> board;
  glm::vec3 initialScale{1};

 protected:
  void OnEnable() override;
  void Update() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::PinchTutorial, "TolpaArrow.Runtime.UISystem.Gameplay", "PinchTutorial");
