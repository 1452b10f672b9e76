// BoxCollider: a box in its node's local space (centre and size), turned, scaled and moved with
// the node.
#pragma once

#include "Engine/Physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  std::optional<Entry> Intersect(const Ray& ray, float maxDistance) const override;
  bool Contains(const glm::vec3& world) const override;
};

}  // namespace Engine
