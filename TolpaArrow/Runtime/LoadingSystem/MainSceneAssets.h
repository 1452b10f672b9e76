// MainSceneAssets: the real work behind the loading bar: what the main scene loads before it comes in,
// as steps of its background load (one per frame), so the loading scene's progress follows that work.
#pragma once

#include <functional>
#include <vector>

namespace Engine {
struct SceneDefinition;
}

namespace TolpaArrow::MainSceneAssets {

// In order: the level database and the player's next level file, the audio library and its sound clips,
// then the sprites of each sprite folder (their documents parsed into the UI's sprite library, kept for
// the run). A step that fails is logged by the scene load and the rest still run.
std::vector<std::function<void()>> LoadSteps();
// Appends those steps to the main scene's definition before it is registered.
void AddLoadSteps(Engine::SceneDefinition& mainScene);

}  // namespace TolpaArrow::MainSceneAssets
