// Ray casts over the registered colliders.
#include "Engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Physics/Collider.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

std::vector<Collider*>& Registry() {
  static std::vector<Collider*> colliders;
  static Platform::StaticStateRegistration registration("Engine.Physics", [] { colliders.clear(); });
  return colliders;
}

bool OnMask(const Collider* collider, int layerMask) {
  const int layer = collider->GetNode()->Layer();
  return layer >= 0 && layer < LayerMask::LAYER_COUNT && (layerMask & (1 << layer)) != 0;
}

}  // namespace

const std::vector<Collider*>& Physics::Colliders() { return Registry(); }

void Physics::Register(Collider* collider) {
  auto& colliders = Registry();
  if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end()) colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) { std::erase(Registry(), collider); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0)) return hits;
  for (Collider* collider : Registry()) {
    if (!OnMask(collider, layerMask)) continue;
    const auto entry = collider->Intersect(ray, maxDistance);
    if (!entry) continue;
    hits.push_back({collider, collider->GetNode(), entry->point, entry->normal, entry->distance});
  }
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  std::optional<RaycastHit> nearest;
  if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0)) return nearest;
  for (Collider* collider : Registry()) {
    if (!OnMask(collider, layerMask)) continue;
    const auto entry = collider->Intersect(ray, maxDistance);
    if (!entry || (nearest && entry->distance >= nearest->distance)) continue;
    nearest = RaycastHit{collider, collider->GetNode(), entry->point, entry->normal, entry->distance};
  }
  return nearest;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto found = Raycast(ray, maxDistance, layerMask);
  if (found) hit = *found;
  return found.has_value();
}

}  // namespace Engine
