// MainScene: the game's main scene (build index 1), loaded behind the loading scene: the board with its
// attempt, the in-level screen, the menu with its home path, the settings and rate-us cards and the
// loading panel over everything. The main scene's assets load as the steps of its background load.
#pragma once

namespace TolpaArrow {

class MenuUI;

class MainScene {
 public:
  static constexpr int BUILD_INDEX = 1;

  // Registers the scene at its build index with its asset load steps.
  static void Register();
  // Builds the scene's nodes into the active scene; answers its menu.
  static MenuUI* Build();
};

}  // namespace TolpaArrow
