// Pinch and wheel scaling.
#include "Engine/Input/PinchScale.h"

#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Gesture.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScaleConstraint.h"
#include "Engine/Render/Camera.h"

namespace Engine {

// Turns the fingers' pinch ratio, or the wheel when fewer than two fingers are down, into a scale
// factor for the node. Factors gather in _remainingLog as logarithms, since adding logs multiplies
// scales; each update takes the damped share and passes its exponential to ScaleBy. ScaleBy
// answers the factor it really applied, which is how Update learns that a bound was met.
void PinchScale::Update() {
  const auto fingers = Gesture::Fingers();
  float ratio = 1;
  glm::vec2 centre = Input::MousePosition();
  if (fingers.size() >= 2) {
    ratio = Gesture::PinchRatio(fingers);
    centre = Gesture::ScreenCenter(fingers);
  } else if (wheelSensitivity > 0) {
    const float wheel = Input::MouseScrollDelta().y;
    // Two steps at 0.1 give 1.1 squared, 1.21; two steps back give 1/1.21, so they cancel out.
    if (wheel != 0) ratio = std::pow(1.0f + wheelSensitivity, wheel);
  }
  if (ratio > 0 && ratio != 1) _remainingLog += std::log(ratio) * sensitivity;
  if (_remainingLog == 0) return;
  const float due = _remainingLog * Gesture::DampenFactor(damping, Time::DeltaTime());
  const float wanted = std::exp(due);
  const float applied = ScaleBy(wanted, centre);
  // Past a bound the rest of the pinch is dropped rather than saved up.
  _remainingLog = applied == wanted ? _remainingLog - due : 0;
}

float PinchScale::ScaleBy(float factor, const glm::vec2& screenCenter) {
  Node* node = GetNode();
  if (const auto* bounds = GetComponent<ScaleConstraint>()) factor = bounds->ClampFactor(node->LocalScale(), factor);
  if (!(factor > 0) || factor == 1) return 1;
  if (relative) {
    const Camera* cam = camera ? camera.Get() : Camera::Main();
    if (cam && planeNormal != glm::vec3(0.0f)) {
      const glm::vec3 position = node->Position();
      if (const auto pivot = Gesture::ScreenToPlane(*cam, screenCenter, position, glm::normalize(planeNormal))) {
        // Scaling the offset from the pivot keeps the point under the pinch in place: pivot 2,
        // position 5 and factor 2 give 8.
        node->SetPosition(*pivot + (position - *pivot) * factor);
      }
    }
  }
  node->SetLocalScale(node->LocalScale() * factor);
  return factor;
}

}  // namespace Engine
