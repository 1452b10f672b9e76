// One attempt: loads, taps turned into hearts and pieces, win and loss, hint, re-centre and indicator lines.
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"

#include <algorithm>

#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Core/Node.h"
#include "Engine/Tween/NodeTweens.h"
#include "Platform/Device/Haptics.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace TolpaArrow {
namespace {

// Holds the current attempt and carries it from load to win or loss. The loads go through
// BeginDatabaseAttempt or BeginFileAttempt, which have the loader build the board and then let
// StartAttempt replace the record and announce it; loads for play also attach the tap handlers,
// loads for editing do not. The player's crash and move events then lower the hearts and the piece
// count in that record. No hearts left ends the attempt at once, while no pieces left schedules a
// completion that a clear of the board cancels.
std::optional<LevelFile> DatabaseLevel(int levelFileIndex) {
  const Database* database = GameplayDatabase::Find();
  return database ? database->GetLevel(levelFileIndex) : std::nullopt;
}

}  // namespace

void GameplayManager::OnDestroy() { CancelCompletion(); }

// Called before each load, so any clear during the load already drops an old completion. The
// pointer comparison keeps repeated loads from linking to the same loader again.
void GameplayManager::WatchLoader() {
  LevelLoader* loader = levelLoader.Get();
  if (!loader || loader == _watchedLoader) return;
  // A completion belongs to the board it was scheduled for: any clear of that board drops it.
  _clearedLink = loader->boardCleared.Connect([this] { CancelCompletion(); });
  _watchedLoader = loader;
}

void GameplayManager::SetPuzzleActive(bool active) {
  if (PuzzlePlayer* player = puzzlePlayer.Get()) player->IsPuzzleActive = active;
}

// The forced mark is dropped and the new record put in place before the event, because listeners
// read both through the manager. The old record is destroyed here, so a pointer from
// GetLevelRuntimeData must not be kept across loads.
void GameplayManager::StartAttempt(int levelIndex, std::optional<LevelData> record, std::optional<LevelFile> file) {
  _resultForced = false;
  _levelRuntimeData = std::make_unique<LevelRuntimeData>(levelIndex, std::move(record), LevelRuntimeData::MAX_HEART,
                                                         std::move(file));
  OnLevelLoaded.InvokeSafe();
}

void GameplayManager::StartTapInput() {
  SetPuzzleActive(true);
  crashedArrows.clear();
  PuzzlePlayer* player = puzzlePlayer.Get();
  if (!player) return;
  // Each handler attached once, whatever the loads before.
  _crashLink = player->OnArrowCrashed.Connect([this](Arrow* arrow) { HandleArrowCrashed(arrow); });
  _moveLink = player->OnArrowMoved.Connect([this] { HandleArrowMoved(); });
}

void GameplayManager::ResetIndicatorLines() {
  _isShowingIndicatorLines = false;
  OnIndicatorLinesToggled.InvokeSafe(false);
  if (LevelLoader* loader = levelLoader.Get()) loader->ShowIndicatorLines(false);
}

// Goes on even when the loader returns no record; StartAttempt then receives an empty optional,
// unlike in BeginFileAttempt.
void GameplayManager::BeginDatabaseAttempt(int levelIndex, int levelFileIndex, bool spawnAllTiles) {
  _currentLevelIndex = levelIndex;
  WatchLoader();
  LevelLoader* loader = levelLoader.Get();
  auto record = loader ? loader->LoadLevel(levelFileIndex, spawnAllTiles) : std::nullopt;
  StartAttempt(levelIndex, std::move(record), DatabaseLevel(levelFileIndex));
}

bool GameplayManager::BeginFileAttempt(const std::string& path, bool spawnAllTiles) {
  WatchLoader();
  LevelLoader* loader = levelLoader.Get();
  auto record = loader ? loader->LoadLevelFromPath(path, spawnAllTiles) : std::nullopt;
  if (!record) return false;  // the loader said why; the board and the attempt stay
  // Set after the check above, so a rejected file leaves the current index alone too.
  _currentLevelIndex = 0;
  StartAttempt(0, std::move(record), std::nullopt);
  return true;
}

void GameplayManager::LoadLevel(int levelIndex, int levelFileIndex, bool) {
  BeginDatabaseAttempt(levelIndex, levelFileIndex, false);
  StartTapInput();
  // Indexes count from 0 and reported levels from 1: index 4 is reported as level 5.
  GameplayServices::Tracker().TrackLevelStart(levelIndex + 1);
  ResetIndicatorLines();
}

void GameplayManager::LoadLevelFromFile(const std::string& path) {
  if (!BeginFileAttempt(path, false)) return;
  StartTapInput();
  ResetIndicatorLines();
}

void GameplayManager::LoadLevelForEditing(int levelIndex, int levelFileIndex) {
  BeginDatabaseAttempt(levelIndex, levelFileIndex, true);
  ResetIndicatorLines();
}

void GameplayManager::LoadLevelFromFileForEditing(const std::string& path) {
  if (BeginFileAttempt(path, true)) ResetIndicatorLines();
}

void GameplayManager::RestartLevel() { LoadLevel(_currentLevelIndex, _currentLevelIndex, false); }

void GameplayManager::PauseLevel() { SetPuzzleActive(false); }

void GameplayManager::ResumeLevel() { SetPuzzleActive(true); }

void GameplayManager::UnloadLevel() {
  SetPuzzleActive(false);
  _levelRuntimeData.reset();
  // Cancelled directly as well, since without a loader no clear would do it.
  CancelCompletion();
  if (LevelLoader* loader = levelLoader.Get()) loader->Clear();
}

void GameplayManager::HandleArrowCrashed(Arrow* arrow) {
  if (!arrow || !_levelRuntimeData) return;
  const bool already = std::any_of(crashedArrows.begin(), crashedArrows.end(), [&](const auto& a) { return a.Is(arrow); });
  if (already) return;  // a piece costs one heart per attempt at most, however often it crashes
  // Recorded before the heart is taken, so a repeated crash of the same piece during the heart
  // change is already caught above.
  crashedArrows.emplace_back(arrow);
  _levelRuntimeData->SetCurrentHeart(_levelRuntimeData->CurrentHeart() - 1);
  Haptic(true);
  // The record is tested again because a listener to the heart change may have unloaded the level.
  // Going from 1 heart to 0 stops the taps before the loss is announced.
  if (_levelRuntimeData && _levelRuntimeData->CurrentHeart() <= 0) {
    SetPuzzleActive(false);
    OnGameOver.InvokeSafe();
  }
}

void GameplayManager::HandleArrowMoved() {
  if (!_levelRuntimeData) return;
  if (_isShowingIndicatorLines) ResetIndicatorLines();
  _levelRuntimeData->SetCurrentArrowCount(_levelRuntimeData->CurrentArrowCount() - 1);
  Haptic(false);
  // Tested again for the same reason as in HandleArrowCrashed. Sending off the last piece takes
  // the count from 1 to 0 and starts the delay.
  if (_levelRuntimeData && _levelRuntimeData->CurrentArrowCount() <= 0) ScheduleCompletion();
}

// Cancels first, so at most one completion is pending. The callback holds a Ref instead of this,
// and does nothing if the manager is gone when it runs.
void GameplayManager::ScheduleCompletion() {
  CancelCompletion();
  Engine::Ref<GameplayManager> self(this);
  _completion = Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [self] {
        GameplayManager* manager = self.Get();
        if (!manager) return;
        // Emptied before the event, so listeners see no pending completion and one that loads a
        // level does not try to cancel the callback now running.
        manager->_completion.reset();
        manager->SetPuzzleActive(false);
        manager->OnGameCompleted.InvokeSafe();
        if (LevelLoader* loader = manager->levelLoader.Get()) loader->ClearTiles();
      },
      COMPLETION_DELAY);
}

void GameplayManager::CancelCompletion() {
  if (_completion) _completion->Cancel();
  _completion.reset();
}

// Does nothing without a database, as in tools that have none, or when the player has haptics off.
void GameplayManager::Haptic(bool failure) {
  const Database* database = GameplayDatabase::Find();
  if (!database || !database->playerData().hapticOn) return;
  Platform::Haptics::Play(failure ? Platform::HapticType::Failure : Platform::HapticType::SoftImpact);
}

void GameplayManager::GetHint() {
  LevelLoader* loader = levelLoader.Get();
  if (Arrow* arrow = loader ? loader->GetFirstMovableArrow() : nullptr) arrow->Highlight({0, 1, 0, 1}, 8);
}

// The board's home is the local origin of the loader's node, so moving that node to zero undoes
// any drag or offset applied to it.
void GameplayManager::ReCenter() {
  if (LevelLoader* loader = levelLoader.Get()) Engine::TweenLocalMove(loader->GetNode(), glm::vec3(0.0f), RECENTER_SECONDS);
}

void GameplayManager::ToggleIndicatorLines() {
  _isShowingIndicatorLines = !_isShowingIndicatorLines;
  if (LevelLoader* loader = levelLoader.Get()) loader->ShowIndicatorLines(_isShowingIndicatorLines);
  OnIndicatorLinesToggled.InvokeSafe(_isShowingIndicatorLines);
}

bool GameplayManager::IsBoardCenterVisibleFromCamera() const {
  const LevelLoader* loader = levelLoader.Get();
  return loader && loader->IsCenterVisibleFromCamera();
}

}  // namespace TolpaArrow
