// LoadingPanel: the short transition shown whenever a level starts or ends: it covers the screen, saves
// the game data, waits half a second, runs the caller's action behind the cover and hides again.
#pragma once

#include <functional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"

namespace Engine {
class Node;
class Puppet;
}  // namespace Engine

namespace TolpaArrow {

class SkeletonSequencePlayer;

class LoadingPanel : public Engine::Component {
 public:
  static constexpr int WAIT_MS = 500;  // game time between the save and the action
  static constexpr const char* APPEAR_ANIMATION = "Appear";
  static constexpr const char* IDLE_ANIMATION = "Idle";
  static constexpr const char* PUPPET = "loading_panel";  // assets/animations/<name>.json

  Engine::Ref<Engine::Puppet> loadingGraphic;
  // Plays the appear animation on the graphic, then keeps its idle looping.
  Engine::Ref<SkeletonSequencePlayer> loadingSequence;

  // Plays the appear animation, shows the panel, saves the game data, waits WAIT_MS of game time, runs
  // `onShown` (when given) and hides the panel; the task completes after that. Every use runs its own
  // steps, so two uses in one frame save twice and each runs its action once. A panel destroyed during
  // the wait ends the task without running the action.
  Engine::Task<> ShowLoadingPanel(std::function<void()> onShown = {});

  // The game's panel under `parent` (inactive): the screen's backdrop, the mascot's puppet and a caption.
  static LoadingPanel* Create(Engine::Node& parent);

 private:
  static Engine::Task<> Run(Engine::Ref<LoadingPanel> self, std::function<void()> onShown);
  void Appear();
  void Hide();
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::LoadingPanel, "TolpaArrow.Runtime.UISystem", "LoadingPanel");
