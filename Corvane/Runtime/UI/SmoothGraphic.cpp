// SmoothGraphic: the follow steps.
#include "Corvane/Runtime/UI/SmoothGraphic.h"

#include <algorithm>

#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"

namespace Corvane {

// Keeps its own currentPosition and writes it to the node, so the element can lag behind a target
// even when that is its parent. Update handles the unsmoothed case; otherwise updateType picks
// which of Update and LateUpdate runs SmoothStep.
void SmoothGraphic::Awake() {
  Engine::Node* own = GetNode();
  tr = own;
  if (!target) target = own->Parent();
  currentPosition = own->Position();
  localPositionOffset = own->LocalPosition();
}

glm::vec3 SmoothGraphic::DesiredPosition() const {
  const Engine::Node* own = tr.Get();
  const Engine::Node* followed = target.Get();
  if (!own || !followed) return currentPosition;
  // The zero fourth component applies the node's rotation and scale to the offset but not its
  // translation.
  return followed->Position() + glm::vec3(own->LocalToWorld() * glm::vec4(localPositionOffset, 0));
}

void SmoothGraphic::OnEnable() { currentPosition = DesiredPosition(); }

void SmoothGraphic::Update() {
  Engine::Node* own = tr.Get();
  const Engine::Node* followed = target.Get();
  if (!own || !followed) return;
  if (!enableSmooth) {
    // Exactly on the target, without the offset.
    currentPosition = followed->Position();
    own->SetPosition(currentPosition);
    // Drops the spring's old speed, so smoothing switched on later starts from rest.
    refVelocity = glm::vec3(0);
    return;
  }
  if (updateType == UpdateType::Update) SmoothStep();
}

void SmoothGraphic::LateUpdate() {
  if (enableSmooth && updateType == UpdateType::LateUpdate) SmoothStep();
}

void SmoothGraphic::SmoothStep() {
  Engine::Node* own = tr.Get();
  if (!own || !target) return;
  glm::vec3 desired = DesiredPosition();
  // Aims as far beyond the goal as the element is short of it: from 0 towards 10, the aim becomes
  // 20.
  if (extrapolatePosition) desired += desired - currentPosition;
  const float dt = Engine::Time::DeltaTime();
  if (smoothType == SmoothType::SmoothDamp) {
    currentPosition = Engine::SmoothDamp(currentPosition, desired, refVelocity, smoothDampTime, dt);
  } else {
    // At speed 20, a 0.02 s frame closes 40% of the gap. The clamp stops frames longer than 0.05 s
    // from overshooting the aim.
    currentPosition += (desired - currentPosition) * std::clamp(dt * lerpSpeed, 0.0f, 1.0f);
  }
  own->SetPosition(currentPosition);
}

}  // namespace Corvane
