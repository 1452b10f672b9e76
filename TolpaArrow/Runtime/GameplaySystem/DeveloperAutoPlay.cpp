// DeveloperAutoPlay: the automatic start on the run's first levels and the win of a cleared board.
#include "TolpaArrow/Runtime/GameplaySystem/DeveloperAutoPlay.h"

#include <exception>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Debug.h"
#include "Platform/StaticState.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace TolpaArrow {
namespace {

// Spends a run-wide count of level loads on delayed automatic starts, and turns a board cleared by
// automatic play into a completed level. Start connects both handlers: one reacts to the manager's
// load event and schedules the loader's play, the other receives the loader's result and completes
// the attempt. The count is a function-local static shared by every instance, so it has to be set
// before the loads it should cover.
int& LevelsLeft() {
  static int levels = 0;
  static Platform::StaticStateRegistration registration("TolpaArrow.DeveloperAutoPlay", [] { levels = 0; });
  return levels;
}

}  // namespace

void DeveloperAutoPlay::SetAutoPlayLevels(int levels) { LevelsLeft() = levels < 0 ? 0 : levels; }

int DeveloperAutoPlay::AutoPlayLevelsLeft() { return LevelsLeft(); }

void DeveloperAutoPlay::Start() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  // The handler keeps a Ref and checks it on each call, so it does not depend on a raw pointer to
  // this component.
  _loaded = manager->OnLevelLoaded.Connect([self = Engine::Ref<DeveloperAutoPlay>(this)] {
    if (DeveloperAutoPlay* owner = self.Get()) owner->OnLevelLoaded();
  });
  if (LevelLoader* loader = manager->levelLoader.Get()) {
    _finished = loader->autoPlayFinished.Connect([self = Engine::Ref<DeveloperAutoPlay>(this)](bool cleared) {
      if (DeveloperAutoPlay* owner = self.Get()) owner->WinByAutomaticPlay(cleared);
    });
  }
}

void DeveloperAutoPlay::OnDestroy() { _start.Cancel(); }

void DeveloperAutoPlay::OnLevelLoaded() {
  const GameplayManager* manager = gameplayManager.Get();
  const LevelRuntimeData* attempt = manager ? manager->GetLevelRuntimeData() : nullptr;
  // The count drops only after all these checks pass; a load without pieces, for example, does not
  // use one up.
  if (!GameplayServices::DeveloperMode() || LevelsLeft() <= 0 || !attempt || attempt->CurrentArrowCount() <= 0) return;
  --LevelsLeft();
  // Two loads within the delay spend two counts but leave one pending start, the later one.
  _start.Cancel();
  _start = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<DeveloperAutoPlay>(this)] {
        GameplayManager* owner = self ? self->gameplayManager.Get() : nullptr;
        if (LevelLoader* loader = owner ? owner->levelLoader.Get() : nullptr) loader->AutoPlayLevel();
      },
      START_DELAY);
}

void DeveloperAutoPlay::WinByAutomaticPlay(bool cleared) {
  try {
    GameplayManager* manager = gameplayManager.Get();
    const PuzzlePlayer* player = manager ? manager->puzzlePlayer.Get() : nullptr;
    // A completion already pending ends the call here, so one attempt is not completed twice.
    if (!GameplayServices::DeveloperMode() || !cleared || !manager || !manager->GetLevelRuntimeData() || !player ||
        !player->IsPuzzleActive || manager->IsCompletionPending()) {
      return;
    }
    // The level is paused before the completion handlers run, and the tiles are cleared after
    // them, so handlers still find the board in place.
    manager->PauseLevel();
    manager->OnGameCompleted.InvokeSafe();
    if (LevelLoader* loader = manager->levelLoader.Get()) loader->ClearTiles();
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

}  // namespace TolpaArrow
