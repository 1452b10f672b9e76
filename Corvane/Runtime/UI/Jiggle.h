// Jiggle: a repeating scale pulse of the element: up by `strength` and back, `frequency` times a second.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Sequence.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
}

namespace Corvane::Runtime::UI {

class Jiggle : public Engine::Component {
 public:
  float strength = 0.2f;   // share of the remembered scale added at the peak
  float frequency = 2;     // pulses per second
  bool playWhenActivated = true;
  bool loopJiggle = true;

  // Restarts the pulse from the remembered scale.
  void StartJiggle();
  // Ends the pulse and puts the remembered scale back.
  void StopJiggle();
  // Stores both; a running pulse restarts with them.
  void SetJiggleParameters(float newStrength, float newFrequency);
  bool IsJiggling() const { return _jiggleSequence.IsActive(); }
  glm::vec3 OriginalScale() const { return _originalScale; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Engine::Ref<Engine::Node> _rectNode;
  glm::vec3 _originalScale{1};
  Engine::Sequence _jiggleSequence;
};

}  // namespace Corvane::Runtime::UI

TOLPA_TYPE_NAME(Corvane::Runtime::UI::Jiggle, "Corvane.Runtime.UI", "Jiggle");
