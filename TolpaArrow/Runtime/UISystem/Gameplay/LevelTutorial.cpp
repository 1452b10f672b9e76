// LevelTutorial: the delayed search for the current level's unseen tutorial.
#include "TolpaArrow/Runtime/UISystem/Gameplay/LevelTutorial.h"

#include <exception>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Platform/Storage/Prefs.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {

// Each enable hides the listed tutorial objects and starts a fresh delay, after which the first
// entry for the player's current level whose key is not yet stored is shown. Disabling cancels the
// wait.
void LevelTutorial::OnEnable() {
  for (const TutConfig& config : tutConfigs) {
    if (Engine::Node* element = config.tutorialObject.Get()) element->SetActive(false);
  }
  _pending.Cancel();
  _pending = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<LevelTutorial>(this)] {
        // The component can be destroyed during the delay, so the reference is resolved only when
        // the callback fires.
        if (LevelTutorial* tutorial = self.Get()) tutorial->ShowTutorialOfCurrentLevel();
      },
      SHOW_DELAY);
}

void LevelTutorial::OnDisable() { _pending.Cancel(); }

void LevelTutorial::ShowTutorialOfCurrentLevel() {
  try {
    const int currentLevel = PlayerData::Instance().currentLevel;
    auto& store = Platform::Prefs::Store();
    for (const TutConfig& config : tutConfigs) {
      if (config.levelIndex != currentLevel || store.HasKey(config.tutorialKey)) continue;
      if (Engine::Node* element = config.tutorialObject.Get()) element->SetActive(true);
      // The stored key makes later enables skip this entry; returning here leaves a second unseen
      // entry for the same level to a later enable.
      store.SetInt(config.tutorialKey, 1);
      return;
    }
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

}  // namespace TolpaArrow
