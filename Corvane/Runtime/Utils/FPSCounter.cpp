// The frame-rate counter.
#include "Corvane/Runtime/Utils/FPSCounter.h"

#include <cmath>
#include <string>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"

namespace Corvane::Runtime::Utils {

// Measures the frame rate over real time and shows it in a text element. Awake finds the text or
// disables the component, Start zeroes the counters, and Update feeds Tick, which averages the
// frames once updateInterval has passed.
void FPSCounter::Awake() {
  if (!fpsText) fpsText = Engine::Ref<Engine::UI::Text>(GetComponent<Engine::UI::Text>());
  if (!fpsText) {
    Engine::Debug::LogError("FPSCounter: the text component is missing; the counter is disabled", this);
    SetEnabled(false);
  }
}

void FPSCounter::Start() {
  if (Engine::UI::Text* text = fpsText.Get()) text->SetText("FPS");
  accumulatedTime = 0;
  frameCount = 0;
  timeSinceLastUpdate = 0;
}

void FPSCounter::Update() { Tick(Engine::Time::UnscaledDeltaTime()); }

void FPSCounter::Tick(float unscaledDelta) {
  accumulatedTime += unscaledDelta;
  timeSinceLastUpdate += unscaledDelta;
  ++frameCount;
  if (timeSinceLastUpdate < updateInterval) return;
  currentFps = accumulatedTime > 0 ? static_cast<float>(frameCount) / accumulatedTime : 0;
  if (Engine::UI::Text* text = fpsText.Get()) text->SetText(std::to_string(static_cast<long long>(std::lround(currentFps))));
  accumulatedTime = 0;
  frameCount = 0;
  // Subtracting keeps the overshoot: with an interval of 0.5 reached at 0.52, the next update is
  // due after 0.48 more seconds. The average itself restarts from zero.
  timeSinceLastUpdate -= updateInterval;
}

}  // namespace Corvane::Runtime::Utils
