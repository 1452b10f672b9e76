// Ray: an origin and a unit direction in world space.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  // The direction is normalised; a zero direction stays zero (such a ray hits nothing).
  Ray(const glm::vec3& from, const glm::vec3& towards) : origin(from) {
    const float length = glm::length(towards);
    direction = length > 0 ? towards / length : glm::vec3(0.0f);
  }
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
