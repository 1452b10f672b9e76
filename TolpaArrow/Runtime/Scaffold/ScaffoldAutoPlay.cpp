// ScaffoldAutoPlay: the level count, the delayed start and the win of a cleared board.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldAutoPlay.h"

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Platform/StaticState.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace TolpaArrow {
namespace {

// Spends a budget of levels that start automatic play by themselves, and turns a board cleared by
// automatic play into a win. A level that loads takes one from the budget and sets a delayed call
// to the level loader; when the loader reports the end of its play, the win is raised through the
// manager's own completion event. The budget is a static shared by all instances, and the
// static-state registration holds the function that puts it back to 0.
int& AutoPlayLevels() {
  static int levels = 0;
  static Platform::StaticStateRegistration registration("TolpaArrow.ScaffoldAutoPlay", [] { levels = 0; });
  return levels;
}

}  // namespace

void ScaffoldAutoPlay::SetAutoPlayLevels(int levels) { AutoPlayLevels() = levels < 0 ? 0 : levels; }

void ScaffoldAutoPlay::Start() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  // The first level must load after this connection is made, or it gets no automatic start.
  _loaded = manager->OnLevelLoaded.Connect([this] { OnLevelLoaded(); });
  if (LevelLoader* loader = manager->levelLoader.Get()) {
    _finished = loader->autoPlayFinished.Connect([this](bool cleared) { WinByAutomaticPlay(cleared); });
  }
}

void ScaffoldAutoPlay::OnDestroy() { _start.Cancel(); }

void ScaffoldAutoPlay::OnLevelLoaded() {
  const GameplayManager* manager = gameplayManager.Get();
  const LevelRuntimeData* attempt = manager ? manager->GetLevelRuntimeData() : nullptr;
  if (!attempt || attempt->CurrentArrowCount() <= 0) return;
  // Tested before the count goes down, so a level loaded outside developer mode uses up nothing.
  // With a budget of 2, the first two levels that pass start by themselves and the third waits for
  // the player.
  if (AutoPlayLevels() <= 0 || !GameplayServices::DeveloperMode()) return;
  --AutoPlayLevels();
  // A level loaded while an earlier start still waits replaces it, so the loader is asked once,
  // for the newer level.
  _start.Cancel();
  _start = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self = Engine::Ref<ScaffoldAutoPlay>(this)] {
        // Everything is looked up again when the delay ends, since the component, manager or
        // loader may have gone meanwhile.
        GameplayManager* live = self ? self->gameplayManager.Get() : nullptr;
        if (LevelLoader* loader = live ? live->levelLoader.Get() : nullptr) loader->AutoPlayLevel();
      },
      AUTO_PLAY_DELAY);
}

// Automatic play tells the attempt nothing; a board it cleared counts as won, as a forced win would.
void ScaffoldAutoPlay::WinByAutomaticPlay(bool cleared) {
  GameplayManager* manager = gameplayManager.Get();
  const PuzzlePlayer* player = manager ? manager->puzzlePlayer.Get() : nullptr;
  // A board whose completion is already pending is left alone, or its win would be raised twice.
  if (!cleared || !manager || !manager->GetLevelRuntimeData() || !player || !player->IsPuzzleActive ||
      manager->IsCompletionPending()) {
    return;
  }
  // The level is paused before the listeners hear of the win, and the tiles go only after they
  // have been told.
  manager->PauseLevel();
  manager->OnGameCompleted.InvokeSafe();
  if (LevelLoader* loader = manager->levelLoader.Get()) loader->ClearTiles();
}

}  // namespace TolpaArrow
