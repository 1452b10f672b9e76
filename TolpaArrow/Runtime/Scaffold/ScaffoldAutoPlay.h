// ScaffoldAutoPlay: developer runs' automatic play until the menu's own test run exists: automatic play
// starts by itself a second after each of the first levels loads, and a board it cleared counts as won.
// Delete this folder when the menu takes over.
#pragma once

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"

namespace TolpaArrow {

class GameplayManager;

class ScaffoldAutoPlay : public Engine::Component {
 public:
  static constexpr float AUTO_PLAY_DELAY = 1;  // game seconds after a level loads

  // Automatic play starts by itself on each of the next `levels` levels (developer runs); 0 by default.
  static void SetAutoPlayLevels(int levels);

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

TOLPA_TYPE_NAME(TolpaArrow::ScaffoldAutoPlay, "TolpaArrow.Runtime.Scaffold", "ScaffoldAutoPlay");
