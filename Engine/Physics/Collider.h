// Collider: the base of the shapes ray casts test. A collider takes part while it is enabled and
// its node is active; its layer is its node's layer.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Physics/Ray.h"

namespace Engine {

class Collider : public Component {
 public:
  struct Entry {
    float distance;
    glm::vec3 point;
    glm::vec3 normal;
  };

  // Where the ray first enters the shape within maxDistance; none when it misses or starts inside.
  virtual std::optional<Entry> Intersect(const Ray& ray, float maxDistance) const = 0;
  // The world point lies inside the shape or on its surface.
  virtual bool Contains(const glm::vec3& world) const = 0;

 protected:
  // Subclasses that override these call them.
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
