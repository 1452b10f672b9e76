// ScaffoldScene: scene 1 until the screens exist: the board, its attempt, the readable event lines and
// the scaffold's level flow. Delete this folder when the screens take over.
#pragma once

namespace TolpaArrow {

class ScaffoldScene {
 public:
  static constexpr int BUILD_INDEX = 1;

  // Registers scene 1 (once).
  static void Register();
  // Builds the scene's nodes into the active scene.
  static void Build();
};

}  // namespace TolpaArrow
