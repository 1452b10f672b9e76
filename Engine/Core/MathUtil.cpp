// Math helpers.
#include "Engine/Core/MathUtil.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Converts between Euler angles, quaternions and matrices, and moves values towards a target in
// steps. Euler and ToEuler depend on the same order, Y * X * Z: changing the product in one breaks
// the matrix elements read by the other. Nothing is stored between calls; SmoothDamp's velocity
// belongs to the caller.
glm::quat Euler(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 ToEuler(const glm::quat& q) {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // m[col][row]; element (row 1, col 2) = -sin(x)
  const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of pitch, Y and Z turn about the same axis and can't be told apart. Z is then
  // set to 0 and Y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
  if (std::abs(sx) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative angle can round to exactly 360, which has to become 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0;
  return Clamp01((value - a) / (b - a));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  const glm::vec3 delta = target - current;
  const float distance = glm::length(delta);
  if (distance <= maxDelta || distance == 0.0f) return target;
  return current + delta / distance * maxDelta;
}

void Decompose(const glm::mat4& matrix, glm::vec3& position, glm::quat& rotation, glm::vec3& scale) {
  position = glm::vec3(matrix[3]);
  glm::vec3 axes[3] = {glm::vec3(matrix[0]), glm::vec3(matrix[1]), glm::vec3(matrix[2])};
  scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
  // Lengths hide mirroring, so a negative determinant is charged to X, which leaves a proper
  // rotation for quat_cast. A scale of (1, -1, 1) comes back as (-1, 1, 1) with a half turn about
  // Z.
  if (glm::determinant(glm::mat3(matrix)) < 0) scale.x = -scale.x;
  glm::mat3 basis;
  for (int i = 0; i < 3; ++i) basis[i] = scale[i] != 0.0f ? axes[i] / scale[i] : glm::vec3(0);
  rotation = glm::quat_cast(basis);
}

glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime) {
  if (deltaTime <= 0) return current;
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * deltaTime;
  // A close fit of exp(-x) that stays stable for large steps.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const glm::vec3 change = current - target;
  const glm::vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  glm::vec3 output = target + (change + temp) * decay;
  // A positive product means the step went past the target: from 0 to 10, an output of 10.2 gives
  // 10 * 0.2 = 2, so it is set to 10 and the motion ends.
  if (glm::dot(target - current, output - target) > 0) {
    output = target;
    velocity = glm::vec3(0);
  }
  return output;
}

}  // namespace Engine
