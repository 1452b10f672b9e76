// TapTutorial: the tap hint goes away once the first piece has left the board, so it never stays up over
// the rest of the level or the win that follows.
#pragma once

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GameplayManager;

class TapTutorial : public Engine::Component {
 public:
  Engine::Ref<GameplayManager> gameplayManager;  // whose running attempt it watches

 protected:
  void Update() override;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::TapTutorial, "TolpaArrow.Runtime.UISystem.Gameplay", "TapTutorial");
