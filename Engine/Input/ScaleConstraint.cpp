// Scale bounds.
#include "Engine/Input/ScaleConstraint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Core/Node.h"

namespace Engine {

// Holds a scale within bounds: Clamp limits each axis on its own, ClampFactor finds one factor for
// all axes, and LateUpdate writes the scale back only when clamping changed it.
glm::vec3 ScaleConstraint::Clamp(const glm::vec3& scale) const {
  glm::vec3 out = scale;
  if (minimum) out = glm::max(out, minimumScale);
  if (maximum) out = glm::min(out, maximumScale);
  return out;
}

// Each axis narrows the range of factors. With scale (1, 2, 4) and a maximum of 10 the upper ends
// are 10, 5 and 2.5, so a factor of 3 becomes 2.5.
float ScaleConstraint::ClampFactor(const glm::vec3& scale, float factor) const {
  float low = 0;
  float high = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (scale[axis] <= 0) continue;  // a factor cannot move a zero or mirrored axis into range
    if (minimum) low = std::max(low, minimumScale[axis] / scale[axis]);
    if (maximum) high = std::min(high, maximumScale[axis] / scale[axis]);
  }
  if (low > high) return 1;
  return std::clamp(factor, low, high);
}

void ScaleConstraint::LateUpdate() {
  Node* node = GetNode();
  const glm::vec3 clamped = Clamp(node->LocalScale());
  if (clamped != node->LocalScale()) node->SetLocalScale(clamped);
}

}  // namespace Engine
