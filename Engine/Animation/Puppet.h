// Puppet: a component that builds a puppet's bones as child nodes and poses them from its tracks.
//
// Each bone is a node named after it, under its parent bone (root bones under the puppet's node);
// drawn parts are child nodes of the bones, left to the sprite renderer, which reads BoneAlpha.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "Engine/Animation/PuppetData.h"
#include "Engine/Animation/PuppetState.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {

class Node;

class Puppet : public Component {
 public:
  // Builds the bones (replacing any from before) and a fresh state; false for null data.
  bool SetData(std::shared_ptr<const PuppetData> data);
  // assets/animations/<name>.json.
  bool Load(std::string_view name);
  bool HasData() const { return _state != nullptr; }

  // Null until data is set.
  PuppetState* State() { return _state.get(); }

  float timeScale = 1;
  // Runs on real time, unaffected by the game's time scale.
  bool unscaledTime = false;

  Node* Bone(std::string_view name) const;
  const PuppetPose& Pose() const { return _pose; }
  // The bone's alpha times its ancestors' (1 for an unknown bone).
  float BoneAlpha(std::string_view name) const;

  // Moves the tracks by `seconds` times the time scale and poses the bones; Update calls it.
  void Step(float seconds);

 protected:
  void Update() override;

 private:
  void ApplyPose();

  std::shared_ptr<const PuppetData> _data;
  std::unique_ptr<PuppetState> _state;
  std::vector<Ref<Node>> _bones;
  PuppetPose _pose;
};

}  // namespace Engine
