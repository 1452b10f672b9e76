// ScaffoldMenu: what the in-level screen asks of the menu until the menu exists: loading a level, and a
// return to the menu, which starts the current level again behind the loading panel as the menu's play
// control would. The scene starts with the current level in play at once. Delete this folder when the
// menu takes over.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GameplayUI;

class ScaffoldMenu : public Engine::Component {
 public:
  Engine::Ref<GameplayUI> gameplayUI;

  // The level behind the loading panel (there is no menu to hide).
  void LoadLevel(int levelIndex, bool directAccess);
  // The one way back to the menu, until it exists: the current level starts again behind the loading panel.
  void ShowMenu();
  void HideMenu() {}

 protected:
  // What the loading scene and the menu's start would do: the player's sound switches and the game-play
  // music, then the current level at once.
  void Start() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ScaffoldMenu, "TolpaArrow.Runtime.Scaffold", "ScaffoldMenu");
