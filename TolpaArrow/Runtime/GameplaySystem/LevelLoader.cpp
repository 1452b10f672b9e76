// Board building, the questions about the board, the win clear-out and the developer tools.
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"

#include <algorithm>
#include <set>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScaleConstraint.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Storage/Files.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardLayout.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayDatabase.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayTemplates.h"

namespace TolpaArrow {
namespace {

// Builds the live board from a LevelData record and answers questions about it. The three load
// calls each obtain a record and hand it to Build, which clears the old board, spawns pieces and
// then markers, places and scales the nodes and starts the camera zoom. Pieces and markers are
// kept as references that read empty once their object is destroyed, so loops over them call Get()
// and skip nulls. The marker list is shared with the pieces, which receive it before it is filled.
// ClearTiles and AutoPlayLevel wait between steps, and the loader or its board may be gone when
// they resume.
const NodeTemplate* TemplateNamed(std::string Database::*field, const char* fallback) {
  const Database* database = GameplayDatabase::Find();
  return GameplayTemplates::Find(database ? database->*field : std::string(fallback));
}

}  // namespace

void LevelLoader::Update() {
  // Without a board (the menu is up) G and Space belong to the menu.
  if (!GameplayServices::DeveloperMode() || _spawnedTiles->empty()) return;
  if (Engine::Input::GetKeyDown(Engine::KeyCode::G)) AutoTestLevel();
  if (Engine::Input::GetKeyDown(Engine::KeyCode::Space)) AutoPlayLevel();
}

// The index is stored before the lookup, so LevelIndex() gives the requested level even when no
// record comes back. A missing database or file reaches the parser as null.
std::optional<LevelData> LevelLoader::LoadLevel(int levelIndex, bool spawnAllTiles) {
  _levelIndex = levelIndex;
  const Database* database = GameplayDatabase::Find();
  const auto file = database ? database->GetLevel(levelIndex) : std::nullopt;
  return Build(LevelDataParser::ParseLevelFromTextAsset(file ? &*file : nullptr), spawnAllTiles);
}

// The failure returns all come before Build, because Build clears the board even when it is handed
// no record.
std::optional<LevelData> LevelLoader::LoadLevelFromPath(const std::string& path, bool spawnAllTiles) {
  _levelIndex = -1;
  if (path.empty() || !Platform::FileExists(path)) {
    Platform::Log::Error("LoadLevelFromPath: File not found at '" + path + "'");
    return std::nullopt;
  }
  std::string error;
  const auto text = Platform::ReadTextFile(path, &error);
  if (!text) {
    Platform::Log::Error("LoadLevelFromPath: Failed reading/parsing '" + path + "': " + error);
    return std::nullopt;
  }
  auto record = LevelDataParser::ParseLevelFromJson(*text);
  if (!record) {
    // A picked file that is not a level leaves the board as it was.
    Platform::Log::Error("LoadLevelFromPath: Failed reading/parsing '" + path + "': not a level file");
    return std::nullopt;
  }
  return Build(std::move(record), spawnAllTiles);
}

std::optional<LevelData> LevelLoader::LoadLevelFromLevelData(std::optional<LevelData> levelData, bool spawnAllTiles) {
  // Minus one marks a board that has no database index.
  _levelIndex = -1;
  return Build(std::move(levelData), spawnAllTiles);
}

// Returns a copy of the stored record, which is the mirrored one when the flip switch is on, so
// callers should use the result and not the record they passed in.
std::optional<LevelData> LevelLoader::Build(std::optional<LevelData> record, bool spawnAllTiles) {
  if (Engine::ScaleConstraint* constraint = scaleConstraint.Get()) {
    constraint->minimumScale = glm::vec3(minScale);
    constraint->maximumScale = glm::vec3(maxScale);
  }
  // The last build left a scale on this node and an offset on the spawn root. Both go back to
  // neutral so the new pieces are initialized under an unscaled, unshifted parent; the new values
  // are applied further down, once the pieces exist.
  GetNode()->SetLocalPosition(glm::vec3(0.0f));
  GetNode()->SetLocalScale(glm::vec3(1.0f));
  if (Engine::Node* root = spawnRoot.Get()) root->SetLocalPosition(glm::vec3(0.0f));
  // Clearing comes before the test for a record, so a failed load still ends with an empty board.
  // Listeners of boardCleared run while _levelData still holds the old record.
  Clear();
  _levelData = std::move(record);
  if (!_levelData) return std::nullopt;
  if (GameplayServices::Switches().LoadLevelInFlipHorizontal()) _levelData = LevelDataParser::FlipHorizontally(*_levelData);

  // The position in Arrows becomes the piece's index, so the first entry is 0. _levelData has to
  // be set by now, since SpawnNewArrow reads the board size from it.
  for (std::size_t i = 0; i < _levelData->Arrows.size(); ++i) SpawnNewArrow(_levelData->Arrows[i], static_cast<int>(i));
  const float scale = BoardLayout::GetScaleFromXSize(_levelData->XSize, minScale, maxScale);
  GetNode()->SetLocalScale(glm::vec3(scale));
  LayMarkers(spawnAllTiles);
  if (Engine::Node* root = spawnRoot.Get()) root->SetLocalPosition(BoardLayout::SpawnRootOffset(_levelData->XSize, _levelData->YSize));
  if (auto* collider = GetComponent<Engine::BoxCollider>()) collider->size = BoardLayout::ColliderSize(_levelData->XSize, _levelData->YSize);
  ZoomCamera();
  return _levelData;
}

// With spawnAllTiles each cell gets a marker with its collider on; without it only the cells
// listed in some piece's Indices get one, hidden at first.
void LevelLoader::LayMarkers(bool spawnAllTiles) {
  Engine::Node* root = spawnRoot.Get();
  const NodeTemplate* tileTemplate = TemplateNamed(&Database::tile, GameplayTemplates::BOARD_TILE);
  if (!root || !tileTemplate) return;
  const int xSize = _levelData->XSize, ySize = _levelData->YSize;
  std::vector<bool> held;
  if (!spawnAllTiles) {
    // One flag per cell, addressed as x + y * xSize: on a board 4 wide, cell (2, 3) is flag 14. A
    // negative size counts as 0, and widening before the multiplication keeps the product out of
    // int range trouble.
    held.assign(static_cast<std::size_t>(std::max(0, xSize)) * static_cast<std::size_t>(std::max(0, ySize)), false);
    for (const ArrowData& arrow : _levelData->Arrows) {
      for (int index : arrow.Indices) {
        // An index outside the board is ignored, as it would write past the flags.
        if (index >= 0 && static_cast<std::size_t>(index) < held.size()) held[static_cast<std::size_t>(index)] = true;
      }
    }
  }
  for (int x = 0; x < xSize; ++x) {
    for (int y = 0; y < ySize; ++y) {
      if (!spawnAllTiles && !held[static_cast<std::size_t>(x + y * xSize)]) continue;
      Engine::Node* node = (*tileTemplate)(root);
      node->SetLocalPosition({static_cast<float>(x), 0, static_cast<float>(y)});
      BoardTile* tile = node->GetComponent<BoardTile>();
      if (!tile) continue;
      if (spawnAllTiles) {
        tile->EnableTileCollider(true, {x, y});
      } else {
        tile->HideUntilAnimated();  // under a piece until the piece moves
      }
      _spawnedTiles->emplace_back(tile);
    }
  }
}

void LevelLoader::ZoomCamera() {
  Engine::Camera* camera = boardCamera.Get();
  if (!camera) return;
  _zoom.Kill();  // a build during the last one's zoom starts its own from the beginning
  // The wide view is set at once so that it already shows during the 0.5 second delay; the tween
  // then narrows it from 45 to 25 over 2 seconds.
  camera->fieldOfView = START_FIELD_OF_VIEW;
  _zoom = Engine::Tweens::To(
              camera, [](Engine::Camera& c) { return c.fieldOfView; },
              [](Engine::Camera& c, float value) { c.fieldOfView = value; }, FIELD_OF_VIEW, ZOOM_SECONDS)
              .SetDelay(ZOOM_DELAY);
}

// Empties both lists before raising boardCleared, so listeners find no pieces or markers.
// _levelData is left alone, so GridSize() still answers for the old record until a build replaces
// it.
void LevelLoader::Clear() {
  for (auto& arrow : _spawnedArrows) {
    if (Arrow* piece = arrow.Get()) Engine::DestroyImmediate(piece->GetNode());
  }
  for (auto& tile : *_spawnedTiles) {
    if (BoardTile* marker = tile.Get()) Engine::DestroyImmediate(marker->GetNode());
  }
  _spawnedArrows.clear();
  _spawnedTiles->clear();
  boardCleared.InvokeSafe();
}

// Serves both Build and the editor's strokes. The index is taken as given, so a caller adding to
// an existing board asks GetSmallestFreeArrowIndex first. The new piece is not written into
// _levelData; GetSerializedLevelData gathers it later.
void LevelLoader::SpawnNewArrow(ArrowData arrowData, int arrowIndex) {
  Engine::Node* root = spawnRoot.Get();
  const NodeTemplate* arrowTemplate = TemplateNamed(&Database::arrowIndicesPrefab, GameplayTemplates::ARROW);
  if (!root || !arrowTemplate) return;
  Engine::Node* node = (*arrowTemplate)(root);
  Arrow* arrow = node->GetComponent<Arrow>();
  if (!arrow) {
    Platform::Log::Error("SpawnNewArrow: the piece template has no Arrow at its root");
    Engine::DestroyImmediate(node);
    return;
  }
  const Cell boardSize = _levelData ? Cell{_levelData->XSize, _levelData->YSize} : Cell{};
  arrow->Initialize(arrowIndex, std::make_shared<ArrowData>(std::move(arrowData)), boardSize, _spawnedTiles, root);
  _spawnedArrows.emplace_back(arrow);
  node->SetLocalPosition(glm::vec3(0.0f));
  node->SetLocalScale(glm::vec3(1.0f));
}

// Counts up from 0 past the indices of live pieces: with 0, 1 and 3 in use the answer is 2, and
// with no pieces it is 0. The index of a destroyed piece becomes free again.
int LevelLoader::GetSmallestFreeArrowIndex() const {
  std::set<int> used;
  for (const auto& arrow : _spawnedArrows) {
    if (const Arrow* piece = arrow.Get()) used.insert(piece->ArrowIndex());
  }
  int n = 0;
  while (used.count(n)) ++n;
  return n;
}

BoardTile* LevelLoader::GetTileAtPosition(Cell cell) const {
  for (const auto& tile : *_spawnedTiles) {
    if (BoardTile* marker = tile.Get(); marker && marker->GridPosition == cell) return marker;
  }
  return nullptr;
}

// Rebuilds the record from the live pieces, so drawn pieces are included and destroyed ones drop
// out; only the board size is carried over. The result also replaces _levelData, so this call
// changes the loader's state.
std::string LevelLoader::GetSerializedLevelData() {
  LevelData record;
  if (_levelData) {
    record.XSize = _levelData->XSize;
    record.YSize = _levelData->YSize;
  }
  for (const auto& arrow : _spawnedArrows) {
    const Arrow* piece = arrow.Get();
    if (piece && piece->GetArrowData()) record.Arrows.push_back(*piece->GetArrowData());
  }
  _levelData = record;
  return LevelDataParser::SerializeLevelToJson(&*_levelData);
}

// A snapshot judged against the board as it stands now. The raw pointers hold only until a piece
// is destroyed, so they must not be kept across a wait.
std::vector<Arrow*> LevelLoader::FreeIdleArrows() const {
  std::vector<Arrow*> free;
  for (const auto& arrow : _spawnedArrows) {
    Arrow* piece = arrow.Get();
    if (piece && !piece->IsMoving() && !piece->IsBacktracking() && piece->CanMoveSafely()) free.push_back(piece);
  }
  return free;
}

// Applies the same test as FreeIdleArrows but stops at the first match in creation order.
Arrow* LevelLoader::GetFirstMovableArrow() const {
  for (const auto& arrow : _spawnedArrows) {
    Arrow* piece = arrow.Get();
    if (piece && !piece->IsMoving() && !piece->IsBacktracking() && piece->CanMoveSafely()) return piece;
  }
  return nullptr;
}

void LevelLoader::ShowIndicatorLines(bool show) {
  for (const auto& arrow : _spawnedArrows) {
    if (Arrow* piece = arrow.Get()) piece->ShowIndicatorLine(show);
  }
}

bool LevelLoader::IsCenterVisibleFromCamera() const {
  const Engine::Camera* camera = boardCamera.Get();
  if (!camera) return false;
  const glm::vec3 v = camera->WorldToViewportPoint(GetNode()->Position());
  // Viewport coordinates run from 0 to 1 across the picture. The z test is needed because a point
  // behind the camera can still project into that range.
  return v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1 && v.z > 0;
}

Cell LevelLoader::GridSize() const { return _levelData ? Cell{_levelData->XSize, _levelData->YSize} : Cell{}; }

// The list may still hold entries whose piece was destroyed, so its size can be larger than this
// count.
int LevelLoader::LiveArrowCount() const {
  return static_cast<int>(std::count_if(_spawnedArrows.begin(), _spawnedArrows.end(), [](const auto& a) { return a.Get() != nullptr; }));
}

Engine::Task<> LevelLoader::ClearTiles() {
  if (_spawnedTiles->empty() || !_levelData) co_return;
  std::vector<Engine::Ref<BoardTile>> markers;
  std::vector<glm::vec3> positions;
  for (const auto& tile : *_spawnedTiles) {
    if (BoardTile* marker = tile.Get()) {
      // Both vectors grow together, so a ring's index names the same marker in each.
      markers.push_back(tile);
      positions.push_back(marker->GetNode()->LocalPosition());
    }
  }
  const auto rings = BoardLayout::Rings(positions, _levelData->XSize, _levelData->YSize);
  // Nothing below reads the loader: it may be gone while this waits.
  int delay = BoardLayout::CLEAR_OUT_FIRST_DELAY_MS;
  for (const auto& ring : rings) {
    for (int index : ring) {
      // Looked up again here because the marker may have been destroyed during an earlier ring's
      // wait.
      BoardTile* marker = markers[static_cast<std::size_t>(index)].Get();
      if (!marker) continue;
      marker->Disappear();
      // The delay advances once per popped marker, not once per ring, while the wait below happens
      // once per ring; all markers of one ring pop together.
      delay = BoardLayout::NextDelay(delay);
    }
    co_await Engine::Delay(delay);
  }
}

// Counts list entries rather than live pieces, which is why both callers erase the emptied entries
// at the end of a pass.
void LevelLoader::ShowResultToast() {
  const int remaining = static_cast<int>(_spawnedArrows.size());
  if (remaining == 0) {
    GameplayServices::Toast().ShowToast("AutoTestLevel: Board cleared.");
  } else {
    GameplayServices::Toast().ShowToast(Platform::Format("AutoTestLevel: Stuck, remaining arrows = {0}", remaining));
  }
}

// Solves the board without animation. Each pass destroys the pieces that are free, which may free
// others: if A blocks B and B blocks C, three passes take A, B and C in turn. A pass that finds
// nothing free ends the loop, and whatever is left is stuck.
void LevelLoader::AutoTestLevel() {
  int passes = 0;
  while (true) {
    const auto free = FreeIdleArrows();
    if (free.empty()) break;
    for (Arrow* piece : free) {
      auto entry = std::find_if(_spawnedArrows.begin(), _spawnedArrows.end(), [&](const auto& a) { return a.Is(piece); });
      // The entry is only emptied here and erased after the pass, so the other entries keep their
      // places meanwhile.
      if (entry != _spawnedArrows.end()) *entry = nullptr;
      Engine::DestroyImmediate(piece->GetNode());
    }
    std::erase_if(_spawnedArrows, [](const auto& a) { return !a; });
    // Trips at the end of pass 1025 and returns without the result toast.
    if (++passes > AUTO_PASS_LIMIT) {
      GameplayServices::Toast().ShowToast("AutoTestLevel safety break.");
      return;
    }
  }
  ShowResultToast();
  if (!_spawnedArrows.empty()) {
    Platform::Log::Error(
        Platform::Format("AutoTestLevel: {0} Stuck, remaining arrows = {1}", _levelIndex, _spawnedArrows.size()));
  }
}

// Plays the same passes as AutoTestLevel, but through Arrow::Move with 200 milliseconds between
// pieces, so the moves can be watched.
Engine::Task<> LevelLoader::AutoPlayLevel() {
  Engine::Ref<LevelLoader> self(this);
  int passes = 0;
  while (true) {
    const auto free = FreeIdleArrows();
    if (free.empty()) break;
    // The raw pointers would dangle if a piece were destroyed during a wait; references read empty
    // instead and are skipped.
    std::vector<Engine::Ref<Arrow>> collected(free.begin(), free.end());
    for (const auto& entry : collected) {
      Arrow* piece = entry.Get();
      if (!piece) continue;
      // Only a piece that really leaves is dropped from the list; a crashed one stays on the board.
      if (piece->Move()) {
        auto it = std::find_if(_spawnedArrows.begin(), _spawnedArrows.end(), [&](const auto& a) { return a.Is(piece); });
        if (it != _spawnedArrows.end()) *it = nullptr;
      }
      co_await Engine::Delay(AUTO_PLAY_STEP_MS);
      // The loader may have been destroyed during the delay, so this test must come before any
      // member is touched again.
      if (!self) co_return;
    }
    std::erase_if(_spawnedArrows, [](const auto& a) { return !a; });
    // Also trips at the end of pass 1025, but leaves by break, so the result toast and
    // autoPlayFinished still follow.
    if (passes++ >= AUTO_PASS_LIMIT) {
      GameplayServices::Toast().ShowToast("AutoTestLevel safety break.");
      break;
    }
  }
  ShowResultToast();
  autoPlayFinished.InvokeSafe(_spawnedArrows.empty());
}

}  // namespace TolpaArrow
