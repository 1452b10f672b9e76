// The scaffold's level flow.
#include "TolpaArrow/Runtime/Scaffold/ScaffoldFlow.h"

#include <exception>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace TolpaArrow {
namespace {

// Keeps levels coming one after another: it loads the player's current level, waits for the
// manager's completed or over event, then after a pause loads the next level or restarts the same
// one. Those delayed steps go through After, which holds a single waiting step, while automatic
// play has a timer of its own. The level number in the player data decides what is loaded, so
// MoveOn raises it before the next PlayCurrentLevel reads it.
int& AutoPlayLevels() {
  static int levels = 0;
  static Platform::StaticStateRegistration registration("TolpaArrow.ScaffoldFlow", [] { levels = 0; });
  return levels;
}

}  // namespace

void ScaffoldFlow::SetAutoPlayLevels(int levels) { AutoPlayLevels() = levels < 0 ? 0 : levels; }

void ScaffoldFlow::Start() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  _completed = manager->OnGameCompleted.Connect([this] { MoveOn(); });
  _over = manager->OnGameOver.Connect([this] { After(RESTART_PAUSE, &ScaffoldFlow::Restart); });
  if (LevelLoader* loader = manager->levelLoader.Get()) {
    _autoPlay = loader->autoPlayFinished.Connect([this](bool cleared) { WinByAutomaticPlay(cleared); });
  }
  // Comes after the connections, so that a result raised as early as this first load is still
  // heard.
  PlayCurrentLevel();
}

void ScaffoldFlow::OnDestroy() {
  _pending.Cancel();
  _autoPlayStart.Cancel();
}

// A new step replaces the one still waiting. If a loss at 0 s sets a restart for 1.5 s and a win
// follows at 1 s, the restart is dropped and the next level loads at 2.5 s.
void ScaffoldFlow::After(float seconds, void (ScaffoldFlow::*step)()) {
  _pending.Cancel();
  Engine::Ref<ScaffoldFlow> self(this);
  _pending = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self, step] {
        if (ScaffoldFlow* flow = self.Get()) (flow->*step)();
      },
      seconds);
}

void ScaffoldFlow::PlayCurrentLevel() {
  GameplayManager* manager = gameplayManager.Get();
  if (!manager) return;
  // Without a database nothing is loaded, and the checks below judge the attempt the manager
  // already holds.
  if (const Database* database = GameplayDatabase::Find()) {
    const int level = database->playerData().currentLevel;
    manager->LoadLevel(level, level, false);
  }
  const LevelRuntimeData* attempt = manager->GetLevelRuntimeData();
  if (attempt && attempt->CurrentArrowCount() > 0) {
    // The budget shrinks only when automatic play is really going to start, so levels outside
    // developer mode leave it whole.
    if (AutoPlayLevels() > 0 && GameplayServices::DeveloperMode()) {
      --AutoPlayLevels();
      StartAutoPlay();
    }
    return;
  }
  // A level that failed to load would never end: go on to the next one.
  Platform::Log::Error(Platform::Format("ScaffoldFlow: level {0} started with no pieces; moving on to the next level",
                                        attempt ? attempt->GetCurrentLevel() : 0));
  // The next try comes through the timer and not a direct call, so a row of levels without pieces
  // does not nest calls, and each one is logged with a pause between.
  MoveOn();
}

void ScaffoldFlow::MoveOn() {
  // Raised before the save, so that the saved data already names the next level.
  if (const Database* database = GameplayDatabase::Find()) database->playerData().IncreaseLevel();
  // A failed save is logged and the flow goes on, since the raised level is already in memory.
  try {
    DataManager::Instance().Save();
  } catch (const std::exception& e) {
    Platform::Log::Exception(e.what(), "ScaffoldFlow");
  }
  After(NEXT_LEVEL_PAUSE, &ScaffoldFlow::PlayCurrentLevel);
}

void ScaffoldFlow::StartAutoPlay() {
  // A handle separate from _pending, so starting automatic play and waiting for the next level do
  // not cancel each other.
  _autoPlayStart.Cancel();
  Engine::Ref<ScaffoldFlow> self(this);
  _autoPlayStart = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        GameplayManager* manager = self ? self->gameplayManager.Get() : nullptr;
        if (LevelLoader* loader = manager ? manager->levelLoader.Get() : nullptr) loader->AutoPlayLevel();
      },
      AUTO_PLAY_DELAY);
}

void ScaffoldFlow::Restart() {
  if (GameplayManager* manager = gameplayManager.Get()) manager->RestartLevel();
}

// Automatic play tells the attempt nothing; a board it cleared counts as won, as a forced win would.
void ScaffoldFlow::WinByAutomaticPlay(bool cleared) {
  GameplayManager* manager = gameplayManager.Get();
  const PuzzlePlayer* player = manager ? manager->puzzlePlayer.Get() : nullptr;
  if (!cleared || !manager || !manager->GetLevelRuntimeData() || !player || !player->IsPuzzleActive ||
      manager->IsCompletionPending()) {
    return;
  }
  manager->PauseLevel();
  // This object's own MoveOn is connected to the event, so an automatic win goes on to the next
  // level just as a played one does.
  manager->OnGameCompleted.InvokeSafe();
  if (LevelLoader* loader = manager->levelLoader.Get()) loader->ClearTiles();
}

}  // namespace TolpaArrow
