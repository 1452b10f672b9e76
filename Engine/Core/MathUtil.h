// Small math helpers in the engine's conventions (left-handed, Y up, Euler angles in degrees, Z-X-Y order).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

// Rotation by z degrees about Z, then x about X, then y about Y.
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& rotation);
// Angle in degrees wrapped to [0, 360).
float WrapDegrees(float degrees);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float Clamp01(float value);
// Moves current toward target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
// Critically damped smoothing towards target over about `smoothTime` seconds, without a speed limit;
// `velocity` is carried from frame to frame. It never overshoots the target.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime,
                     float deltaTime);

// Decomposes a TRS matrix (no shear) into its parts.
void Decompose(const glm::mat4& matrix, glm::vec3& position, glm::quat& rotation, glm::vec3& scale);

}  // namespace Engine
