// ScaleConstraint: keeps its node's local scale within a minimum and a maximum on each axis;
// PinchScale on the same node stops at these bounds.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"

namespace Engine {

class ScaleConstraint : public Component {
 public:
  bool minimum = true;
  glm::vec3 minimumScale{0.1f};
  bool maximum = true;
  glm::vec3 maximumScale{10.0f};

  glm::vec3 Clamp(const glm::vec3& scale) const;
  // The uniform factor nearest to `factor` that keeps scale * factor within the bounds (1 when
  // none can, as with bounds that disagree with the scale's proportions).
  float ClampFactor(const glm::vec3& scale, float factor) const;

 protected:
  void LateUpdate() override;
};

}  // namespace Engine
