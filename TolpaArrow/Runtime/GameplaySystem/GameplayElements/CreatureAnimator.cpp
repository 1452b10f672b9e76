// Creature part animation states on the puppet runtime.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/CreatureAnimator.h"

#include "Engine/Animation/Puppet.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/SpriteRenderer.h"

namespace TolpaArrow {

// Plays named states on a puppet and copies bone alphas to the bound sprites each late update;
// Load must come before Play, which does nothing without a puppet.
bool CreatureAnimator::Load(std::string_view puppetName) {
  Engine::Puppet* puppet = GetComponent<Engine::Puppet>();
  if (!puppet) puppet = GetNode()->AddComponent<Engine::Puppet>();
  _puppet = puppet;
  return puppet->Load(puppetName);
}

void CreatureAnimator::Bind(std::string_view bone, Engine::SpriteRenderer* renderer) {
  _bindings.emplace_back(std::string(bone), Engine::Ref<Engine::SpriteRenderer>(renderer));
}

void CreatureAnimator::Play(std::string_view state) {
  Engine::Puppet* puppet = _puppet.Get();
  if (!puppet || !puppet->State()) return;
  // A refused state returns before _state is written, so CurrentState still names the last one
  // that started.
  if (!puppet->State()->SetAnimation(0, state, state != EMPTY)) return;
  _state = std::string(state);
}

void CreatureAnimator::LateUpdate() {
  Engine::Puppet* puppet = _puppet.Get();
  if (!puppet) return;
  for (auto& [bone, renderer] : _bindings) {
    // Only alpha is overwritten, so the sprite keeps its tint.
    if (Engine::SpriteRenderer* sprite = renderer.Get()) sprite->color.a = puppet->BoneAlpha(bone);
  }
}

}  // namespace TolpaArrow
