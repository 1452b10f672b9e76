// PinchScale: scales its node as two or more fingers spread or close (or the mouse wheel turns,
// on a desktop), within the bounds of a ScaleConstraint on the same node when there is one. With
// `relative` it scales about the point of the drag plane under the pinch instead of the node's
// origin.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Camera;

class PinchScale : public Component {
 public:
  Ref<Camera> camera;  // empty: the main camera
  float sensitivity = 1;          // exponent on the pinch ratio
  float wheelSensitivity = 0.1f;  // scale change per wheel step; 0 ignores the wheel
  bool relative = false;
  float damping = -1;  // < 0: at once; else how quickly the scale catches up, per second
  glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};

  // Scales the node by `factor` (bounded), about the world point under `screenCenter` when relative.
  // Answers the factor applied.
  float ScaleBy(float factor, const glm::vec2& screenCenter);

 protected:
  void Update() override;

 private:
  float _remainingLog = 0;  // log of the scale still to apply (damping)
};

}  // namespace Engine
