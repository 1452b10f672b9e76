// LoadingScene: the first scene (build index 0): the graphics quality manager (kept across scenes), the
// splash with the game's wordmark and mascot, then the loading view with its bar over the drifting
// backdrop, run by the LoadingManager.
#pragma once

namespace TolpaArrow {

class LoadingManager;

class LoadingScene {
 public:
  static constexpr int BUILD_INDEX = 0;

  // Registers the scene at build index 0, loading the scene at `mainSceneBuildIndex` behind it.
  static void Register(int mainSceneBuildIndex);
  // Builds the scene's nodes into the active scene; answers its controller.
  static LoadingManager* Build(int mainSceneBuildIndex);
};

}  // namespace TolpaArrow
