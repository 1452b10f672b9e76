// ScaffoldMenu: the stand-in menu's level start.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldMenu.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUI.h"

namespace TolpaArrow {

void ScaffoldMenu::Start() {
  try {
    if (AudioManager* audio = AudioManager::Instance()) {
      audio->ApplySwitches(PlayerData::Instance());
      audio->PlayBackgroundMusic(BackgroundMusicType::GamePlay, true);
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
  // The launch plays the current level at once, as the loading scene hands over to a level in play; later
  // returns to the menu go through the loading panel.
  GameplayUI* screen = gameplayUI.Get();
  GameplayManager* manager = screen ? screen->gameplayManager.Get() : nullptr;
  if (!manager) return;
  const int level = PlayerData::Instance().currentLevel;
  screen->ShowGameplayUI();
  manager->LoadLevel(level, level, false);
}

void ScaffoldMenu::LoadLevel(int levelIndex, bool directAccess) {
  HideMenu();
  if (GameplayUI* screen = gameplayUI.Get()) screen->LoadLevel(levelIndex, directAccess);
}

void ScaffoldMenu::ShowMenu() { LoadLevel(PlayerData::Instance().currentLevel, false); }

}  // namespace TolpaArrow
