// DragTranslate: moves its node with the fingers on screen: the point of the drag plane (through
// the node, normal to planeNormal) under the fingers stays under them. With damping the node
// catches up over time, and with inertia it glides on after the fingers lift.
#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Camera;

class DragTranslate : public Component {
 public:
  Ref<Camera> camera;  // empty: the main camera
  float sensitivity = 1;
  float damping = -1;  // < 0: follow at once; else how quickly the node catches up, per second
  float inertia = 0;   // 0..1, needs damping > 0: how much motion carries on after release
  glm::vec3 planeNormal{0.0f, 1.0f, 0.0f};  // zero: move at the node's depth from the camera instead

  // Moves the node for a screen movement that ended at `anchor` (the fingers' centre); without an
  // anchor the movement is taken at the node's own screen point.
  void Translate(const glm::vec2& screenDelta, std::optional<glm::vec2> anchor = std::nullopt);
  const glm::vec3& RemainingTranslation() const { return _remainingTranslation; }

 protected:
  void Update() override;
  // Damping and inertia: turns the change of local position since `before` (this frame's drag)
  // into the remaining translation and applies the part of it that is due now.
  void ApplyDamping(const glm::vec3& before, bool touching);

  glm::vec3 _remainingTranslation{0.0f};

 private:
  Camera* ResolveCamera() const;
};

}  // namespace Engine
