// The pose of a puppet: each bone's local position, rotation (degrees about Z), scale and alpha.
#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace Engine {

struct BonePose {
  glm::vec2 position{0.0f};
  float rotation = 0;
  glm::vec2 scale{1.0f};
  float alpha = 1;
};

// One entry per bone, in the skeleton's bone order.
using PuppetPose = std::vector<BonePose>;

// Linear blend: t = 0 gives `a`, t = 1 gives `b`.
inline BonePose MixPose(const BonePose& a, const BonePose& b, float t) {
  const float u = 1.0f - t;
  return {a.position * u + b.position * t, a.rotation * u + b.rotation * t, a.scale * u + b.scale * t,
          a.alpha * u + b.alpha * t};
}

}  // namespace Engine
