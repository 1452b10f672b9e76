// MainSceneAssets: the load steps of the main scene.
#include "TolpaArrow/Runtime/LoadingSystem/MainSceneAssets.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/UiSystem.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioLibrary.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow::MainSceneAssets {
namespace {

// Turns the main scene's warm-up into a list of small functions for the scene load to run one
// after another. Two fixed steps come first, the level file and the sounds, then one step for each
// sprite folder found on disk, so the number of steps follows the folder layout. The folders are
// read when the list is built; one added afterwards gets no step. A step returns nothing: its
// effect is what the shared libraries it calls have loaded.
void LoadLevelDatabase() {
  const Database& database = Database::Instance();
  // The text is dropped, as the call is made for what it loads. Without a level for the player's
  // number the step does nothing.
  if (const auto next = database.GetLevel(PlayerData::Instance().currentLevel)) (void)next->Text();
}

void LoadSounds() {
  AudioLibrary& library = AudioLibrary::Instance();
  library.Init();
  for (const auto& entry : library.audioClips) {
    for (const auto& clip : entry.clips) Engine::AudioClip::Load(clip);
  }
}

// "" for the sprites at the top of the folder, then every sub-folder in name order.
std::vector<std::string> SpriteFolders() {
  std::vector<std::string> folders{""};
  std::error_code error;
  // With the error code, a missing folder gives an empty loop instead of an exception, and the
  // list keeps just its first entry.
  for (const auto& entry : std::filesystem::directory_iterator(Platform::Resources::Root() / "sprites", error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory(error) && Platform::Resources::IsValidName(name)) folders.push_back(name);
  }
  // Directory order is unspecified, so sorting keeps the steps in the same order on each device;
  // starting at the second entry leaves the top folder first.
  std::sort(folders.begin() + 1, folders.end());
  return folders;
}

void LoadSpriteFolder(const std::string& folder) {
  auto& sprites = Engine::UI::UiSystem::Get().Sprites();
  const std::string path = folder.empty() ? "sprites" : "sprites/" + folder;
  // Sprites are asked for by their path below "sprites": "star" in folder "menu" becomes
  // "menu/star".
  for (const auto& name : Platform::Resources::List(path, "svg")) sprites.Get(folder.empty() ? name : folder + "/" + name);
}

}  // namespace

std::vector<std::function<void()>> LoadSteps() {
  std::vector<std::function<void()>> steps{LoadLevelDatabase, LoadSounds};
  // The folder is captured by copy, because the vector it comes from is gone by the time the step
  // runs.
  for (const auto& folder : SpriteFolders()) steps.emplace_back([folder] { LoadSpriteFolder(folder); });
  return steps;
}

void AddLoadSteps(Engine::SceneDefinition& mainScene) {
  for (auto& step : LoadSteps()) mainScene.loadSteps.push_back(std::move(step));
}

}  // namespace TolpaArrow::MainSceneAssets
