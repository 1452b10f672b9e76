// Drawing and selecting pieces on the editor's board.
#include "TolpaArrow/Runtime/LevelEditorSystem/PuzzleEditor.h"

#include <algorithm>
#include <memory>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Shader.h"
#include "Platform/Format.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/LevelEditorSystem/StrokeRules.h"

namespace TolpaArrow {
namespace {

// Turns pointer events into either a selection or a drawn piece. In creating mode a press picks
// the first tile, drags append further tiles and the release has LevelLoader spawn a piece from
// them; otherwise a press selects the piece under it. The stroke lives in _arrowCreationTiles,
// where an empty list means no stroke, with _strokeButton naming the button that owns it and a
// preview line showing its points. Ending a stroke or leaving the mode stops the highlights,
// empties the list and destroys the line.
const Engine::Color STROKE_GREEN{0, 1, 0, 1};

// Having no main camera gives the same empty answer as a ray without a hit, so callers need only
// one test.
std::optional<Engine::RaycastHit> PointerRay(glm::vec2 screenPoint) {
  const Engine::Camera* camera = Engine::Camera::Main();
  if (!camera) return std::nullopt;
  return Engine::Physics::Raycast(camera->ScreenPointToRay(screenPoint), PuzzleEditor::PICK_DISTANCE,
                                  Engine::LayerMask::DEFAULT_RAYCAST_LAYERS);
}

std::string TileText(const BoardTile& tile) {
  return Platform::Format("{0} ({1}, {2})", tile.GetNode()->Name(), tile.GridPosition.x, tile.GridPosition.y);
}

}  // namespace

void PuzzleEditor::OnDestroy() { DestroyPreviewLine(); }

void PuzzleEditor::OnPointerDown(const Engine::UI::PointerEventData* event) {
  if (!event) return;
  if (!IsArrowCreatingMode) {
    HandleSelectArrow(event->position);
    return;
  }
  // A second button pressed during a stroke ends that stroke before the new one starts.
  if (!_arrowCreationTiles.empty()) HandleCreateArrowEndPoint(event->position);
  // SpawnArrow reads this flag when a stroke ends, so it may change only after the earlier stroke
  // was finished above; otherwise that stroke would take the new button's direction.
  _isReverseDrawing = event->button == Engine::UI::PointerButton::Left;
  _strokeButton = event->button;
  HandleCreateArrowFirstPoint(event->position);
}

void PuzzleEditor::OnPointerDrag(const Engine::UI::PointerEventData* event) {
  // With no stroke button set the comparison also counts as different, so such drags are ignored.
  if (!event || !IsArrowCreatingMode || event->button != _strokeButton) return;
  HandleCreateArrowBodyPoints(event->position);
}

void PuzzleEditor::OnPointerUp(const Engine::UI::PointerEventData* event) {
  if (!event || !IsArrowCreatingMode) return;
  // If the right button is pressed during a left stroke, that stroke ends and the right button
  // owns the next one; the later left release must not end it.
  if (_strokeButton && event->button != *_strokeButton) return;  // the button of a stroke ended already
  HandleCreateArrowEndPoint(event->position);
}

void PuzzleEditor::EnterArrowCreatingMode() {
  IsArrowCreatingMode = true;
  SetSelectedArrow(nullptr);
  DestroyPreviewLine();
}

// Abandons a stroke in progress: unlike HandleCreateArrowEndPoint it spawns no piece.
void PuzzleEditor::ExitArrowCreatingMode() {
  IsArrowCreatingMode = false;
  for (const auto& tile : _arrowCreationTiles) {
    if (BoardTile* marker = tile.Get()) marker->StopHighlight();
  }
  _arrowCreationTiles.clear();
  _strokeButton.reset();
  DestroyPreviewLine();
}

// A press that hits no piece selects null, which clears the selection and still raises
// OnArrowSelected.
void PuzzleEditor::HandleSelectArrow(glm::vec2 screenPoint) {
  const auto hit = PointerRay(screenPoint);
  Arrow* piece = hit && hit->node ? hit->node->GetComponentInParent<Arrow>() : nullptr;
  SetSelectedArrow(piece);
}

// A press off the board or on a held cell leaves the stroke empty; the drags that follow then do
// nothing, and the release makes no piece.
void PuzzleEditor::HandleCreateArrowFirstPoint(glm::vec2 screenPoint) {
  BoardTile* tile = PickTile(screenPoint);
  if (!tile) return;
  _arrowCreationTiles = {Engine::Ref<BoardTile>(tile)};
  tile->Highlight(STROKE_GREEN);
  if (!_arrowPreviewLineRenderer) MakePreviewLine();
  if (Engine::LineRenderer* line = _arrowPreviewLineRenderer.Get()) line->positions.clear();
  AddPreviewPoint(*tile);
}

// Adds a tile only if it is new to the stroke and StrokeRules lets it follow the last one. A
// refused tile changes nothing, so the stroke can go on from the same end, and dragging back over
// it does not shorten it.
void PuzzleEditor::HandleCreateArrowBodyPoints(glm::vec2 screenPoint) {
  if (_arrowCreationTiles.empty()) return;
  BoardTile* tile = PickTile(screenPoint);
  const BoardTile* last = _arrowCreationTiles.back().Get();
  if (!tile || !last) return;
  const bool inStroke = std::any_of(_arrowCreationTiles.begin(), _arrowCreationTiles.end(),
                                    [&](const auto& t) { return t.Is(tile); });
  if (inStroke || !StrokeRules::CanTileConnect(last->GridPosition, tile->GridPosition)) return;
  _arrowCreationTiles.emplace_back(tile);
  tile->Highlight(STROKE_GREEN);
  AddPreviewPoint(*tile);
}

// The release position is not used: the stroke ends at the last tile a drag added.
void PuzzleEditor::HandleCreateArrowEndPoint(glm::vec2) {
  Engine::Debug::Log(Platform::Format("Arrow Created with {0} points.", _arrowCreationTiles.size()), this);
  for (const auto& tile : _arrowCreationTiles) {
    BoardTile* marker = tile.Get();
    if (!marker) continue;
    Engine::Debug::Log("Arrow Point: " + TileText(*marker), this);
    marker->StopHighlight();
  }
  // Must run before the list is emptied, since it reads the stroke from there.
  SpawnArrow();
  _arrowCreationTiles.clear();
  _strokeButton.reset();
  DestroyPreviewLine();
}

void PuzzleEditor::SpawnArrow() {
  LevelLoader* loader = levelLoader.Get();
  // A click on a single tile makes no piece; it takes at least two cells.
  if (_arrowCreationTiles.size() < 2 || !loader) return;
  std::vector<Cell> stroke;
  for (const auto& tile : _arrowCreationTiles) {
    const BoardTile* marker = tile.Get();
    if (!marker) return;  // its board is gone: nothing to add the piece to
    stroke.push_back(marker->GridPosition);
  }
  // The board's width goes along because a piece's record stores its cells as single indices, not
  // as pairs.
  ArrowData data = StrokeRules::MakeArrowData(stroke, _isReverseDrawing, loader->GridSize().x);
  loader->SpawnNewArrow(std::move(data), loader->GetSmallestFreeArrowIndex());
}

void PuzzleEditor::SaveLevel(int) {
  if (LevelLoader* loader = levelLoader.Get()) loader->GetSerializedLevelData();
}

void PuzzleEditor::SetSelectedArrow(Arrow* arrow) {
  _selectedArrow = Engine::Ref<Arrow>(arrow);
  OnArrowSelected.InvokeSafe(arrow);
}

BoardTile* PuzzleEditor::PickTile(glm::vec2 screenPoint) const {
  const auto hit = PointerRay(screenPoint);
  // Only the hit node itself is asked, not its parents as in HandleSelectArrow.
  BoardTile* tile = hit && hit->node ? hit->node->GetComponent<BoardTile>() : nullptr;
  // Drawn pieces never overlap: a cell a piece holds is no place for a stroke, even where the ray
  // passes by the piece's own cell.
  if (!tile || HeldByPiece(tile->GridPosition)) return nullptr;
  return tile;
}

// Compares against the cell indices in each live piece's record, so the answer does not depend on
// colliders or on where the piece is drawn. Without a loader no cell counts as held.
bool PuzzleEditor::HeldByPiece(Cell cell) const {
  const LevelLoader* loader = levelLoader.Get();
  if (!loader) return false;
  const int index = LevelDataParser::PositionToIndex(cell.x, cell.y, loader->GridSize().x);
  for (const auto& arrow : loader->SpawnedArrows()) {
    const Arrow* piece = arrow.Get();
    if (!piece || !piece->GetArrowData()) continue;
    const auto& indices = piece->GetArrowData()->Indices;
    if (std::find(indices.begin(), indices.end(), index) != indices.end()) return true;
  }
  return false;
}

void PuzzleEditor::MakePreviewLine() {
  Engine::Node* node = Engine::Node::Create(PREVIEW_NAME, GetNode());
  node->SetLocalScale(glm::vec3(1.0f));
  auto* line = node->AddComponent<Engine::LineRenderer>();
  // AddPreviewPoint stores world positions, so the line must not apply its own node's transform to
  // them.
  line->useWorldSpace = true;
  line->startWidth = line->endWidth = PREVIEW_WIDTH;
  line->alignment = Engine::LineAlignment::View;
  line->startColor = line->endColor = STROKE_GREEN;
  auto material = std::make_shared<Engine::Material>(PREVIEW_SHADER, Engine::Shader::Unlit());
  material->SetColor(STROKE_GREEN);
  line->SetSharedMaterial(std::move(material));
  _arrowPreviewLineRenderer = Engine::Ref<Engine::LineRenderer>(line);
}

void PuzzleEditor::AddPreviewPoint(const BoardTile& tile) {
  Engine::LineRenderer* line = _arrowPreviewLineRenderer.Get();
  if (!line) return;
  const glm::vec3 world = tile.GetNode()->Position();
  // The tile's own height is replaced by a fixed one, which keeps the line flat above the board.
  line->positions.push_back({world.x, PREVIEW_HEIGHT, world.z});
}

void PuzzleEditor::DestroyPreviewLine() {
  if (Engine::LineRenderer* line = _arrowPreviewLineRenderer.Get()) Engine::Destroy(line->GetNode());
  // Reset explicitly, so the next stroke builds a new line whenever the old node actually goes
  // away.
  _arrowPreviewLineRenderer = Engine::Ref<Engine::LineRenderer>();
}

}  // namespace TolpaArrow
