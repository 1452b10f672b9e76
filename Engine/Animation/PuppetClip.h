// PuppetClip: one named animation of a puppet, as keyframed timelines per bone (linear in between).
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Animation/PuppetPose.h"

namespace Engine {

template <typename V>
struct Keyframe {
  float time = 0;
  V value{};
};

struct BoneTimeline {
  int bone = -1;
  std::vector<Keyframe<glm::vec2>> position;
  std::vector<Keyframe<float>> rotation;
  std::vector<Keyframe<glm::vec2>> scale;
  std::vector<Keyframe<float>> alpha;
};

class PuppetClip {
 public:
  std::string name;
  float duration = 0;
  std::vector<BoneTimeline> timelines;

  // Writes every keyed channel at `time` into the pose; bones and channels without keys keep
  // what the pose holds.
  void Apply(float time, PuppetPose& pose) const;

  // The value at `time`: the first key's before it, the last key's after it, linear between keys.
  template <typename V>
  static V Sample(const std::vector<Keyframe<V>>& keys, float time) {
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    std::size_t next = 1;
    while (keys[next].time < time) ++next;
    const Keyframe<V>& a = keys[next - 1];
    const Keyframe<V>& b = keys[next];
    const float span = b.time - a.time;
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    return a.value * (1.0f - t) + b.value * t;
  }
};

}  // namespace Engine
