// FPSCounter: the frame rate measured over real time and written, as a whole number, to a text element
// every updateInterval seconds (the remainder of each interval carries over).
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine::UI {
class Text;
}

namespace Corvane::Runtime::Utils {

class FPSCounter : public Engine::Component {
 public:
  Engine::Ref<Engine::UI::Text> fpsText;  // when not set, the text element on its own node
  float updateInterval = 0.5f;            // seconds
  float accumulatedTime = 0;              // seconds
  int frameCount = 0;
  float timeSinceLastUpdate = 0;          // seconds
  float currentFps = 0;

  // One frame of `unscaledDelta` real seconds.
  void Tick(float unscaledDelta);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace Corvane::Runtime::Utils

TOLPA_TYPE_NAME(Corvane::Runtime::Utils::FPSCounter, "Corvane.Runtime.Utils", "FPSCounter");
