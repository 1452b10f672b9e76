// PuzzleEditor: the level editor's pointer on the board: outside drawing mode a press selects the piece
// under it; in drawing mode a press on a cell starts a stroke (green markers and a preview line), a drag
// extends it cell by cell through free neighbouring cells, and the release turns it into a new piece of
// the board (the primary button's stroke has its head at the last cell, the secondary's at the first).
#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerEventData.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Cell.h"

namespace Engine {
class LineRenderer;
}

namespace TolpaArrow {

class Arrow;
class BoardTile;
class LevelLoader;

class PuzzleEditor : public Engine::Component {
 public:
  static constexpr float PICK_DISTANCE = 1000;
  static constexpr float PREVIEW_WIDTH = 0.1f;
  static constexpr float PREVIEW_HEIGHT = 0.1f;
  static constexpr const char* PREVIEW_NAME = "ArrowPreview";
  static constexpr const char* PREVIEW_SHADER = "Sprites/Default";

  Engine::Ref<LevelLoader> levelLoader;
  // Raised on every change of the selection, with the piece or null.
  Engine::Event<Arrow*> OnArrowSelected;
  bool IsArrowCreatingMode = false;

  Arrow* SelectedArrow() const { return _selectedArrow.Get(); }
  // The stroke being drawn, in drawing order (markers that went with their board read empty).
  const std::vector<Engine::Ref<BoardTile>>& StrokeTiles() const { return _arrowCreationTiles; }
  Engine::LineRenderer* PreviewLine() const { return _arrowPreviewLineRenderer.Get(); }
  bool IsReverseDrawing() const { return _isReverseDrawing; }

  // The pointer triggers' events; null (not a pointer event) is ignored.
  void OnPointerDown(const Engine::UI::PointerEventData* event);
  void OnPointerDrag(const Engine::UI::PointerEventData* event);
  void OnPointerUp(const Engine::UI::PointerEventData* event);

  void EnterArrowCreatingMode();
  void ExitArrowCreatingMode();
  void HandleSelectArrow(glm::vec2 screenPoint);
  void HandleCreateArrowFirstPoint(glm::vec2 screenPoint);
  void HandleCreateArrowBodyPoints(glm::vec2 screenPoint);
  void HandleCreateArrowEndPoint(glm::vec2 screenPoint);
  void SpawnArrow();
  // Writes the board into the loader's record; the text is dropped.
  void SaveLevel(int levelIndex);

 protected:
  void OnDestroy() override;

 private:
  void SetSelectedArrow(Arrow* arrow);
  // The marker whose own collider the pointer's ray meets first; null for anything else.
  BoardTile* PickTile(glm::vec2 screenPoint) const;
  // Whether a piece on the board already holds the cell.
  bool HeldByPiece(Cell cell) const;
  void MakePreviewLine();
  void AddPreviewPoint(const BoardTile& tile);
  void DestroyPreviewLine();

  Engine::Ref<Arrow> _selectedArrow;
  std::vector<Engine::Ref<BoardTile>> _arrowCreationTiles;
  Engine::Ref<Engine::LineRenderer> _arrowPreviewLineRenderer;
  bool _isReverseDrawing = false;
  // The button whose press started the stroke: another button's release does not end it.
  std::optional<Engine::UI::PointerButton> _strokeButton;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::PuzzleEditor, "TolpaArrow.Runtime.LevelEditorSystem", "PuzzleEditor");
