// Physics: ray casts against the enabled colliders of the running world.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Ray.h"
#include "Engine/Physics/RaycastHit.h"

namespace Engine {

class Collider;

class Physics {
 public:
  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

  // The nearest collider on the masked layers that the ray enters within maxDistance; colliders
  // that contain the ray's origin are skipped. On equal distances the collider enabled first wins.
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                           int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = INFINITE_DISTANCE,
                      int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);
  // Every such collider, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITE_DISTANCE,
                                            int layerMask = LayerMask::DEFAULT_RAYCAST_LAYERS);

  // The colliders taking part, in the order they were enabled.
  static const std::vector<Collider*>& Colliders();
  static void Register(Collider* collider);
  static void Unregister(Collider* collider);
};

}  // namespace Engine
