// SmoothGraphic: an element that follows a target (its parent by default) with a delay, by a lerp or a
// critically damped spring, in the normal or the late per-frame step; with smoothing off it sits exactly
// on the target.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace Corvane {

enum class UpdateType { Update = 0, LateUpdate = 1 };
enum class SmoothType { Lerp = 0, SmoothDamp = 1 };

class SmoothGraphic : public Engine::Component {
 public:
  Engine::Ref<Engine::Node> target;  // the parent when unset
  Engine::Ref<Engine::Node> tr;      // the element's own transform
  glm::vec3 currentPosition{0};
  float lerpSpeed = 20;
  float smoothDampTime = 0.02f;  // seconds
  bool extrapolatePosition = false;
  UpdateType updateType = UpdateType::Update;
  SmoothType smoothType = SmoothType::Lerp;
  glm::vec3 localPositionOffset{0};
  glm::vec3 refVelocity{0};
  bool enableSmooth = false;

  // Where the element heads for: the target's position plus the offset as a world direction.
  glm::vec3 DesiredPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void SmoothStep();
};

}  // namespace Corvane

TOLPA_TYPE_NAME(Corvane::SmoothGraphic, "Corvane", "SmoothGraphic");
