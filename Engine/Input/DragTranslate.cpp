// Dragging a node across a plane.
#include "Engine/Input/DragTranslate.h"

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Gesture.h"
#include "Engine/Render/Camera.h"

namespace Engine {

// Turns finger movement into node movement in two stages. Update notes the local position,
// Translate puts the node where the fingers would carry it at once, and ApplyDamping then
// re-places it by the share due this frame. What is still owed stays in _remainingTranslation, so
// ApplyDamping runs without touches too.
Camera* DragTranslate::ResolveCamera() const { return camera ? camera.Get() : Camera::Main(); }

void DragTranslate::Update() {
  const glm::vec3 before = GetNode()->LocalPosition();
  const auto fingers = Gesture::Fingers();
  const glm::vec2 delta = Gesture::ScreenDelta(fingers);
  if (delta != glm::vec2(0.0f)) Translate(delta, Gesture::ScreenCenter(fingers));
  ApplyDamping(before, !fingers.empty());
}

void DragTranslate::Translate(const glm::vec2& screenDelta, std::optional<glm::vec2> anchor) {
  const Camera* cam = ResolveCamera();
  if (!cam) return;
  Node* node = GetNode();
  const glm::vec3 position = node->Position();
  const glm::vec3 screen = cam->WorldToScreenPoint(position);
  const glm::vec2 end = anchor ? *anchor : glm::vec2(screen);
  // The start is worked back from the end, so sensitivity stretches the movement while the end
  // stays under the fingers.
  const glm::vec2 start = end - screenDelta * sensitivity;
  if (planeNormal != glm::vec3(0.0f)) {
    const glm::vec3 normal = glm::normalize(planeNormal);
    const auto from = Gesture::ScreenToPlane(*cam, start, position, normal);
    const auto to = Gesture::ScreenToPlane(*cam, end, position, normal);
    // If either ray misses the plane, the move falls through to the constant-depth method below.
    if (from && to) {
      node->SetPosition(position + (*to - *from));
      return;
    }
  }
  if (screen.z <= 0) return;  // behind the camera
  const glm::vec3 from = cam->ScreenToWorldPoint({start, screen.z});
  const glm::vec3 to = cam->ScreenToWorldPoint({end, screen.z});
  node->SetPosition(position + (to - from));
}

void DragTranslate::ApplyDamping(const glm::vec3& before, bool touching) {
  Node* node = GetNode();
  _remainingTranslation += node->LocalPosition() - before;
  const float factor = Gesture::DampenFactor(damping, Time::DeltaTime());
  // With 10 units owed and a factor of 0.25, the node moves 2.5 and 7.5 remain. A factor of 1
  // leaves nothing owed.
  glm::vec3 remaining = _remainingTranslation * (1.0f - factor);
  node->SetLocalPosition(before + _remainingTranslation - remaining);
  // Inertia gives back part of what was just moved: at 0.5 the 7.5 becomes 8.75, and at 1 the
  // glide does not fade.
  if (!touching && inertia > 0 && damping > 0) {
    remaining += (_remainingTranslation - remaining) * glm::clamp(inertia, 0.0f, 1.0f);
  }
  _remainingTranslation = remaining;
}

}  // namespace Engine
