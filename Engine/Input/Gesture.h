// Gesture: the measures drag and pinch components take from a set of touches, as pure functions.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Input/Touch.h"

namespace Engine {

class Camera;

class Gesture {
 public:
  // This frame's touches that no layer above the game has claimed.
  static std::vector<Touch> Fingers();
  // The mean movement since the last frame (a single touch's own movement); zero without touches.
  static glm::vec2 ScreenDelta(std::span<const Touch> touches);
  // The mean position now, and where that mean was a frame ago.
  static glm::vec2 ScreenCenter(std::span<const Touch> touches);
  static glm::vec2 LastScreenCenter(std::span<const Touch> touches);
  // How much the touches spread apart since the last frame (the ratio of their mean distances from
  // their centre); 1 for fewer than two touches or no spread.
  static float PinchRatio(std::span<const Touch> touches);
  // Share of a remaining motion to apply this frame: 1 when damping is negative (no damping),
  // else 1 - e^(-damping * dt).
  static float DampenFactor(float damping, float deltaTime);
  // Where the ray through the screen point meets the plane through `planePoint` with the given
  // normal; none when it runs parallel to it or meets it behind the camera.
  static std::optional<glm::vec3> ScreenToPlane(const Camera& camera, const glm::vec2& screen,
                                                const glm::vec3& planePoint, const glm::vec3& planeNormal);
};

}  // namespace Engine
