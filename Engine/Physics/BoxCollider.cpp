// Ray against an oriented box, tested in the box's local space.
#include "Engine/Physics/BoxCollider.h"

#include <cmath>
#include <limits>

#include "Engine/Core/Node.h"

namespace Engine {
namespace {

constexpr float SURFACE_EPSILON = 1e-5f;

}  // namespace

bool BoxCollider::Contains(const glm::vec3& world) const {
  const glm::mat4& toWorld = GetNode()->LocalToWorld();
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;
  const glm::vec3 local = glm::vec3(glm::inverse(toWorld) * glm::vec4(world, 1.0f)) - center;
  const glm::vec3 half = glm::abs(size) * 0.5f + SURFACE_EPSILON;
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

std::optional<Collider::Entry> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
  const glm::mat4& toWorld = GetNode()->LocalToWorld();
  if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return std::nullopt;  // flattened to nothing
  const glm::mat4 toLocal = glm::inverse(toWorld);
  // An affine map keeps the ray's parameter, so t below is the world distance along the unit ray.
  const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
  const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
  const glm::vec3 half = glm::abs(size) * 0.5f;

  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 0;
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-12f) {
      if (std::abs(origin[axis]) > half[axis]) return std::nullopt;  // parallel and outside this slab
      continue;
    }
    float t0 = (-half[axis] - origin[axis]) / direction[axis];
    float t1 = (half[axis] - origin[axis]) / direction[axis];
    float sign = -1;  // entering through the negative face
    if (t0 > t1) {
      std::swap(t0, t1);
      sign = 1;
    }
    if (t0 > enter) {
      enter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  // A ray that starts inside (or on the surface) enters at a distance of zero or less: no hit.
  if (enterAxis < 0 || enter <= SURFACE_EPSILON) return std::nullopt;
  if (enter > maxDistance) return std::nullopt;

  glm::vec3 localNormal(0.0f);
  localNormal[enterAxis] = enterSign;
  glm::vec3 normal = glm::transpose(glm::mat3(toLocal)) * localNormal;
  const float length = glm::length(normal);
  normal = length > 0 ? normal / length : glm::vec3(0.0f);
  return Entry{enter, ray.GetPoint(enter), normal};
}

}  // namespace Engine
