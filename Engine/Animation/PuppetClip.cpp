// Sampling a clip into a pose.
#include "Engine/Animation/PuppetClip.h"

namespace Engine {

void PuppetClip::Apply(float time, PuppetPose& pose) const {
  for (const auto& timeline : timelines) {
    if (timeline.bone < 0 || static_cast<std::size_t>(timeline.bone) >= pose.size()) continue;
    BonePose& bone = pose[static_cast<std::size_t>(timeline.bone)];
    // Sample reads the first key unchecked, so a channel without keys must be skipped. With angle
    // 0 at 0 s and 10 at 0.5 s, time 0.25 gives 5.
    if (!timeline.position.empty()) bone.position = Sample(timeline.position, time);
    if (!timeline.rotation.empty()) bone.rotation = Sample(timeline.rotation, time);
    if (!timeline.scale.empty()) bone.scale = Sample(timeline.scale, time);
    if (!timeline.alpha.empty()) bone.alpha = Sample(timeline.alpha, time);
  }
}

}  // namespace Engine
