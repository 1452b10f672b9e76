// RaycastHit: where a ray met a collider.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"

namespace Engine {

class Collider;
class Node;

struct RaycastHit {
  Ref<Collider> collider;
  Ref<Node> node;  // the collider's node
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // of the surface hit, unit length
  float distance = 0;      // along the ray from its origin
};

}  // namespace Engine
