// Gesture measures.
#include "Engine/Input/Gesture.h"

#include <cmath>

#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"

namespace Engine {

// Reduces a set of touches to a mean position, a mean movement and a spread ratio, and projects
// screen points into the world. Fingers supplies the unclaimed touches, and the other measures
// work on whatever span the caller passes, keeping no state between calls.
std::vector<Touch> Gesture::Fingers() {
  std::vector<Touch> fingers;
  for (const Touch& touch : Input::Touches()) {
    if (!touch.claimed) fingers.push_back(touch);
  }
  return fingers;
}

glm::vec2 Gesture::ScreenDelta(std::span<const Touch> touches) {
  if (touches.empty()) return {0, 0};
  glm::vec2 sum(0.0f);
  for (const Touch& t : touches) sum += t.deltaPosition;
  return sum / static_cast<float>(touches.size());
}

glm::vec2 Gesture::ScreenCenter(std::span<const Touch> touches) {
  if (touches.empty()) return {0, 0};
  glm::vec2 sum(0.0f);
  for (const Touch& t : touches) sum += t.position;
  return sum / static_cast<float>(touches.size());
}

glm::vec2 Gesture::LastScreenCenter(std::span<const Touch> touches) {
  // Mean position less mean movement equals the mean of the old positions: 10 and 20 after moving
  // 2 and 4 give 15 - 3 = 12.
  return ScreenCenter(touches) - ScreenDelta(touches);
}

float Gesture::PinchRatio(std::span<const Touch> touches) {
  if (touches.size() < 2) return 1;
  const glm::vec2 now = ScreenCenter(touches);
  const glm::vec2 before = LastScreenCenter(touches);
  float spreadNow = 0, spreadBefore = 0;
  for (const Touch& t : touches) {
    spreadNow += glm::length(t.position - now);
    spreadBefore += glm::length(t.position - t.deltaPosition - before);
  }
  // Touches lying on one point, now or a frame ago, would give a zero or unbounded ratio.
  if (spreadBefore <= 1e-6f || spreadNow <= 1e-6f) return 1;
  return spreadNow / spreadBefore;
}

float Gesture::DampenFactor(float damping, float deltaTime) {
  if (damping < 0) return 1;
  // The exponential makes two short frames add up to one long one. Zero damping yields 0, so
  // nothing is applied.
  return 1.0f - std::exp(-damping * std::max(0.0f, deltaTime));
}

std::optional<glm::vec3> Gesture::ScreenToPlane(const Camera& camera, const glm::vec2& screen,
                                                const glm::vec3& planePoint, const glm::vec3& planeNormal) {
  const Ray ray = camera.ScreenPointToRay(screen);
  const float facing = glm::dot(ray.direction, planeNormal);
  if (std::abs(facing) < 1e-6f) return std::nullopt;
  // The normal's length cancels out in this division.
  const float t = glm::dot(planePoint - ray.origin, planeNormal) / facing;
  if (t < 0) return std::nullopt;
  return ray.GetPoint(t);
}

}  // namespace Engine
