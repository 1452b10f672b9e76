// DeveloperAutoPlay: automatic play for developer runs: it may start by itself a second after each of the
// run's first levels loads, and a board that automatic play clears (also one started with Space) counts as
// won, since automatic play tells the attempt nothing. Does nothing outside developer mode.
#pragma once

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GameplayManager;

class DeveloperAutoPlay : public Engine::Component {
 public:
  static constexpr float START_DELAY = 1;  // game seconds after a level loads

  // Automatic play starts by itself on each of the next `levels` level loads of the run (0 by default).
  static void SetAutoPlayLevels(int levels);
  static int AutoPlayLevelsLeft();

  Engine::Ref<GameplayManager> gameplayManager;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnLevelLoaded();
  void WinByAutomaticPlay(bool cleared);

  Engine::ScopedConnection _loaded;
  Engine::ScopedConnection _finished;
  Corvane::Runtime::Utils::CancellationHandle _start;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::DeveloperAutoPlay, "TolpaArrow.Runtime.GameplaySystem", "DeveloperAutoPlay");
