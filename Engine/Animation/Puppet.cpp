// Puppet bones as nodes, posed every frame from the playback model.
#include "Engine/Animation/Puppet.h"

#include "Engine/Core/MathUtil.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"

namespace Engine {

bool Puppet::SetData(std::shared_ptr<const PuppetData> data) {
  if (!data) return false;
  // Children go before their parents, because a bone's index is higher than its parent's. A node
  // that no longer exists comes back null and is skipped.
  for (auto it = _bones.rbegin(); it != _bones.rend(); ++it) {
    if (Node* bone = it->Get()) DestroyImmediate(bone);
  }
  _bones.clear();
  for (const auto& bone : data->Bones()) {
    // A parent has a lower index than its child, so its node is already in _bones here; -1 puts
    // the bone under the puppet's own node.
    Node* parent = bone.parent >= 0 ? _bones[static_cast<std::size_t>(bone.parent)].Get() : GetNode();
    _bones.emplace_back(Node::Create(bone.name, parent));
  }
  _data = std::move(data);
  _state = std::make_unique<PuppetState>(_data);
  // Sizes and fills _pose for the new skeleton at once, since BoneAlpha indexes it without a
  // bounds check.
  ApplyPose();
  return true;
}

bool Puppet::Load(std::string_view name) { return SetData(PuppetData::Load(name)); }

Node* Puppet::Bone(std::string_view name) const {
  if (!_data) return nullptr;
  const int index = _data->FindBone(name);
  return index >= 0 ? _bones[static_cast<std::size_t>(index)].Get() : nullptr;
}

float Puppet::BoneAlpha(std::string_view name) const {
  if (!_data) return 1;
  float alpha = 1;
  // An unknown bone gives -1, so the loop is skipped and the result stays 1. A bone at 0.5 under a
  // parent at 0.5 gives 0.25.
  for (int index = _data->FindBone(name); index >= 0; index = _data->Bones()[static_cast<std::size_t>(index)].parent)
    alpha *= _pose[static_cast<std::size_t>(index)].alpha;
  return alpha;
}

void Puppet::Step(float seconds) {
  if (!_state) return;
  // Event handlers run inside this call, so an animation they set is already posed by the next
  // line.
  _state->Update(seconds * timeScale);
  ApplyPose();
}

void Puppet::ApplyPose() {
  if (!_state) return;
  _state->Apply(_pose);
  for (std::size_t i = 0; i < _bones.size() && i < _pose.size(); ++i) {
    Node* bone = _bones[i].Get();
    if (!bone) continue;
    const BonePose& pose = _pose[i];
    bone->SetLocalPosition({pose.position, 0.0f});
    bone->SetLocalRotation(Euler({0.0f, 0.0f, pose.rotation}));
    bone->SetLocalScale({pose.scale, 1.0f});
  }
}

void Puppet::Update() { Step(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()); }

}  // namespace Engine
