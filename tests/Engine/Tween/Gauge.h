// A component with one float property, the shape later tween shortcuts (alpha, fill, field of view) take.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Tween/Tweens.h"

namespace TweenTests {

class Gauge : public Engine::Component {
 public:
  float value = 0;
};

inline Engine::Tween TweenGauge(Gauge* gauge, float end, float seconds) {
  return Engine::Tweens::To(
      gauge, [](Gauge& g) { return g.value; }, [](Gauge& g, float v) { g.value = v; }, end, seconds);
}

}  // namespace TweenTests
