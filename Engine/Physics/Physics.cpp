// Ray casts over the registered colliders.
#include "Engine/Physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Physics/Collider.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Answers ray casts by walking the registered colliders one after another. Register and Unregister
// maintain the shared registry; VisitEntries filters it by layer and hands each entry point to a
// callback, which either collects the hits or keeps the nearest. Registration order settles ties,
// so the registry has to preserve it.
std::vector<Collider*>& Registry() {
  static std::vector<Collider*> colliders;
  static Platform::StaticStateRegistration registration("Engine.Physics", [] { colliders.clear(); });
  return colliders;
}

bool OnMask(const Collider* collider, int layerMask) {
  const int layer = collider->GetNode()->Layer();
  return layer >= 0 && layer < LayerMask::LAYER_COUNT && (layerMask & (1 << layer)) != 0;
}

// Calls `found` for every collider on the mask that the ray enters within maxDistance, in
// registration order.
template <typename Found>
void VisitEntries(const Ray& ray, float maxDistance, int layerMask, Found found) {
  // Written as a negation so that a NaN distance is turned away too; maxDistance < 0 would let it
  // through.
  if (ray.direction == glm::vec3(0.0f) || !(maxDistance >= 0)) return;
  // The loop holds iterators into the registry, so nothing called from here may enable or disable
  // a collider.
  for (Collider* collider : Registry()) {
    if (!OnMask(collider, layerMask)) continue;
    if (const auto entry = collider->Intersect(ray, maxDistance)) found(collider, *entry);
  }
}

RaycastHit MakeHit(Collider* collider, const Collider::Entry& entry) {
  return {collider, collider->GetNode(), entry.point, entry.normal, entry.distance};
}

}  // namespace

const std::vector<Collider*>& Physics::Colliders() { return Registry(); }

void Physics::Register(Collider* collider) {
  auto& colliders = Registry();
  // A repeated registration keeps the collider's first place, and RaycastAll can't report it
  // twice.
  if (std::find(colliders.begin(), colliders.end(), collider) == colliders.end()) colliders.push_back(collider);
}

void Physics::Unregister(Collider* collider) { std::erase(Registry(), collider); }

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
  std::vector<RaycastHit> hits;
  VisitEntries(ray, maxDistance, layerMask, [&](Collider* collider, const Collider::Entry& entry) {
    hits.push_back(MakeHit(collider, entry));
  });
  // The stable sort keeps hits at equal distance in registration order, matching the tie rule of
  // Raycast.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
  std::optional<RaycastHit> nearest;
  VisitEntries(ray, maxDistance, layerMask, [&](Collider* collider, const Collider::Entry& entry) {
    // Strictly less, so the earlier collider wins a tie: of hits at 5, 3 and 3, the second is
    // kept.
    if (!nearest || entry.distance < nearest->distance) nearest = MakeHit(collider, entry);
  });
  return nearest;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
  auto found = Raycast(ray, maxDistance, layerMask);
  // On a miss, hit keeps whatever the caller had in it.
  if (found) hit = *found;
  return found.has_value();
}

}  // namespace Engine
