// GameplayManager: runs one attempt at a level: asks the board loader to build it, keeps the attempt's
// record, turns taps into heart losses and pieces sent off, decides the win (1 s after the last piece)
// and the loss (no hearts left), and offers the screens hint, re-centre and indicator lines.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Corvane/Runtime/Utils/CancellationHandle.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"

namespace TolpaArrow {

class Arrow;
class LevelLoader;
class PuzzlePlayer;

class GameplayManager : public Engine::Component {
 public:
  static constexpr float COMPLETION_DELAY = 1;  // seconds of game time after the last piece is sent off
  static constexpr float RECENTER_SECONDS = 0.4f;

  Engine::Ref<LevelLoader> levelLoader;
  Engine::Ref<PuzzlePlayer> puzzlePlayer;

  Engine::Event<> OnLevelLoaded;
  Engine::Event<> OnGameOver;
  Engine::Event<> OnGameCompleted;
  Engine::Event<bool> OnIndicatorLinesToggled;
  // Pieces that have cost a heart in this attempt (a revive keeps them).
  std::vector<Engine::Ref<Arrow>> crashedArrows;

  // The running attempt; null before the first load and after UnloadLevel.
  LevelRuntimeData* GetLevelRuntimeData() const { return _levelRuntimeData.get(); }
  int CurrentLevelIndex() const { return _currentLevelIndex; }
  bool IsShowingIndicatorLines() const { return _isShowingIndicatorLines; }
  // The completion is scheduled and has not run.
  bool IsCompletionPending() const { return _completion.has_value(); }
  // The running attempt's result was forced by the developer (debug options), not played; the next
  // attempt starts unforced.
  bool IsResultForced() const { return _resultForced; }
  void MarkResultForced() { _resultForced = true; }

  void LoadLevel(int levelIndex, int levelFileIndex, bool directAccess);
  // A picked level file; one that cannot be read or is not a level leaves the board and the attempt as they were.
  void LoadLevelFromFile(const std::string& path);
  void LoadLevelForEditing(int levelIndex, int levelFileIndex);
  void LoadLevelFromFileForEditing(const std::string& path);
  void RestartLevel();
  void PauseLevel();
  void ResumeLevel();
  void UnloadLevel();
  void GetHint();
  void ReCenter();
  void ToggleIndicatorLines();
  bool IsBoardCenterVisibleFromCamera() const;

 protected:
  void OnDestroy() override;

 private:
  void BeginDatabaseAttempt(int levelIndex, int levelFileIndex, bool spawnAllTiles);
  // False when the file could not be built, leaving the board and the attempt as they were.
  bool BeginFileAttempt(const std::string& path, bool spawnAllTiles);
  void StartAttempt(int levelIndex, std::optional<LevelData> record, std::optional<LevelFile> file);
  void StartTapInput();
  void ResetIndicatorLines();
  void HandleArrowCrashed(Arrow* arrow);
  void HandleArrowMoved();
  void ScheduleCompletion();
  void CancelCompletion();
  void WatchLoader();
  void SetPuzzleActive(bool active);
  static void Haptic(bool failure);

  int _currentLevelIndex = 0;
  std::unique_ptr<LevelRuntimeData> _levelRuntimeData;
  bool _isShowingIndicatorLines = false;
  bool _resultForced = false;
  std::optional<Corvane::Runtime::Utils::CancellationHandle> _completion;
  Engine::ScopedConnection _crashLink;
  Engine::ScopedConnection _moveLink;
  Engine::ScopedConnection _clearedLink;
  const LevelLoader* _watchedLoader = nullptr;
};

}  // namespace TolpaArrow
