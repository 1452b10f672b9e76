// CreatureAnimator: the named animation states of a creature part (head or legs), played on a puppet on
// the same node; the parts' sprites take their bones' alpha, so a state can swap faces.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Puppet;
class SpriteRenderer;
}  // namespace Engine

namespace TolpaArrow {

class CreatureAnimator : public Engine::Component {
 public:
  static constexpr const char* HEAD_IDLE = "Head_Idle";
  static constexpr const char* VARIANT_SUFFIX = "_Variant";
  static constexpr const char* HEAD_HIT = "Head_Hit";
  static constexpr const char* LEG_ANIM = "Leg_Anim";
  static constexpr const char* EMPTY = "Empty";

  // The puppet on this node (added when missing) with assets/animations/<name>.json.
  bool Load(std::string_view puppetName);
  // Draws `renderer` with the alpha of the bone.
  void Bind(std::string_view bone, Engine::SpriteRenderer* renderer);

  // Plays the state from its start, looping unless it is "Empty"; an unknown state is logged and ignored.
  void Play(std::string_view state);
  // The state played last; empty before the first.
  const std::string& CurrentState() const { return _state; }

 protected:
  void LateUpdate() override;

 private:
  Engine::Ref<Engine::Puppet> _puppet;
  std::vector<std::pair<std::string, Engine::Ref<Engine::SpriteRenderer>>> _bindings;
  std::string _state;
};

}  // namespace TolpaArrow
