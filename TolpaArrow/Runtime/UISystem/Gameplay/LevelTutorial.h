// LevelTutorial: the one-shot tutorials: a second after it is enabled, the first configured tutorial of
// the player's current level that was never shown is shown and remembered in the preference store, so
// each shows once per installation.
#pragma once

#include <vector>

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/TutConfig.h"

namespace TolpaArrow {

class LevelTutorial : public Engine::Component {
 public:
  static constexpr float SHOW_DELAY = 1;  // game seconds after the component is enabled

  std::vector<TutConfig> tutConfigs;

  // The search and show of the delayed step.
  void ShowTutorialOfCurrentLevel();

 protected:
  // Hides the tutorials shown before (each belongs to its own level), then schedules the search.
  void OnEnable() override;
  // A search still waiting would show a tutorial on a screen that has gone.
  void OnDisable() override;

 private:
  Corvane::Runtime::Utils::CancellationHandle _pending;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::LevelTutorial, "TolpaArrow.Runtime.UISystem.Gameplay", "LevelTutorial");
