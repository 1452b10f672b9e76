// TapTutorial: watching the attempt's pieces.
#include "TolpaArrow/Runtime/UISystem/Gameplay/TapTutorial.h"

#include "Engine/Core/Node.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"

namespace TolpaArrow {

// Compared with the level's own piece count, so a piece sent off before the hint appeared counts too.
void TapTutorial::Update() {
  const GameplayManager* manager = gameplayManager.Get();
  const LevelRuntimeData* attempt = manager ? manager->GetLevelRuntimeData() : nullptr;
  if (!attempt || !attempt->levelData) return;
  if (attempt->CurrentArrowCount() < static_cast<int>(attempt->levelData->Arrows.size())) GetNode()->SetActive(false);
}

}  // namespace TolpaArrow
