// ScaffoldScene: scene 1 until the menu exists: the board, its attempt, the readable event lines, the
// in-level screen with its panels, and the stand-in menu and loading panel that start the current level.
// Delete this folder when the menu takes over.
#pragma once

namespace TolpaArrow {

class GameplayUI;

class ScaffoldScene {
 public:
  static constexpr int BUILD_INDEX = 1;

  // Registers scene 1 (once).
  static void Register();
  // Builds the scene's nodes into the active scene; answers its in-level screen.
  static GameplayUI* Build();
};

}  // namespace TolpaArrow
