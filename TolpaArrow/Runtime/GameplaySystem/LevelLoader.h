// LevelLoader: turns a level record into a board: one piece per entry, cell markers, the board scaled to
// its width and centred, the board camera zoomed in. It owns the pieces and markers until it clears them,
// answers questions about the board, pops the markers ring by ring at a win, and carries the developer
// solvability test (G) and automatic play (Space), which work only in developer mode.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Tween/Tween.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"

namespace Engine {
class Camera;
class ScaleConstraint;
}  // namespace Engine

namespace TolpaArrow {

class BoardTile;

class LevelLoader : public Engine::Component {
 public:
  static constexpr float START_FIELD_OF_VIEW = 45;
  static constexpr float FIELD_OF_VIEW = 25;
  static constexpr float ZOOM_DELAY = 0.5f;
  static constexpr float ZOOM_SECONDS = 2;
  static constexpr int AUTO_PLAY_STEP_MS = 200;
  static constexpr int AUTO_PASS_LIMIT = 1024;

  Engine::Ref<Engine::Node> spawnRoot;  // parent of every piece and marker, a child of this node
  Engine::Ref<Engine::Camera> boardCamera;
  float minScale = 0.4f;
  float maxScale = 5;
  Engine::Ref<Engine::ScaleConstraint> scaleConstraint;

  // Raised by Clear() (so by every build and unload): whatever was pending for the old board is void.
  Engine::Event<> boardCleared;
  // Raised when automatic play finishes, with whether it cleared the board.
  Engine::Event<bool> autoPlayFinished;

  // Database level file `levelIndex`; none when it is missing or not a level (the board is cleared).
  std::optional<LevelData> LoadLevel(int levelIndex, bool spawnAllTiles);
  // A level file on disk; none, with an error line and the board left as it was, when it cannot be read
  // or is not a level.
  std::optional<LevelData> LoadLevelFromPath(const std::string& path, bool spawnAllTiles);
  std::optional<LevelData> LoadLevelFromLevelData(std::optional<LevelData> levelData, bool spawnAllTiles);
  void Clear();

  void SpawnNewArrow(ArrowData arrowData, int arrowIndex);
  int GetSmallestFreeArrowIndex() const;
  BoardTile* GetTileAtPosition(Cell cell) const;
  std::string GetSerializedLevelData();
  Arrow* GetFirstMovableArrow() const;
  void ShowIndicatorLines(bool show);
  bool IsCenterVisibleFromCamera() const;
  Cell GridSize() const;
  // The win clear-out: markers pop ring by ring from the centre; start it and let it run.
  Engine::Task<> ClearTiles();
  void AutoTestLevel();
  Engine::Task<> AutoPlayLevel();

  int LevelIndex() const { return _levelIndex; }
  const std::optional<LevelData>& CurrentLevelData() const { return _levelData; }
  // The pieces in creation order; destroyed ones read empty.
  const std::vector<Engine::Ref<Arrow>>& SpawnedArrows() const { return _spawnedArrows; }
  const TileList& SpawnedTiles() const { return *_spawnedTiles; }
  // Pieces that still exist.
  int LiveArrowCount() const;

 protected:
  void Update() override;

 private:
  std::optional<LevelData> Build(std::optional<LevelData> record, bool spawnAllTiles);
  void LayMarkers(bool spawnAllTiles);
  void ZoomCamera();
  std::vector<Arrow*> FreeIdleArrows() const;
  void ShowResultToast();

  std::optional<LevelData> _levelData;
  std::vector<Engine::Ref<Arrow>> _spawnedArrows;
  std::shared_ptr<TileList> _spawnedTiles = std::make_shared<TileList>();
  int _levelIndex = -1;
  Engine::Tween _zoom;
};

}  // namespace TolpaArrow
