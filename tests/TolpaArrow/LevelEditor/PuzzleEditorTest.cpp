// Drawing and inspecting pieces on the editor's board with the pointer: strokes with either button and
// the records they make, cells a stroke refuses, the preview line, selection and the inspector's swatches,
// recolouring, deleting (and the freed index drawn again), and handles that read empty once a piece goes.
#include <gtest/gtest.h>

#include "LevelEditorTest.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/UI/Text.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/LevelEditorSystem/StrokeRules.h"
#include "TolpaArrow/Runtime/UISystem/LevelEditor/ColorSelectButton.h"

namespace LevelEditorTests {
namespace {

using TolpaArrow::ArrowData;
using TolpaArrow::LevelData;
using TolpaArrow::LevelDataParser;
namespace StrokeRules = TolpaArrow::StrokeRules;

// A piece along the cells, head first (its direction from the second cell to the head).
ArrowData Piece(int xSize, std::initializer_list<Cell> cells, int fixedColor = -1) {
  ArrowData data = StrokeRules::MakeArrowData(cells, false, xSize);
  data.fixedColor = fixedColor;
  return data;
}

// A 6 × 6 board with pieces 0 to 4 along the left of rows 1 to 5, each two cells, head to the left.
LevelData FivePieces() {
  LevelData level;
  level.XSize = level.YSize = 6;
  for (int y = 1; y <= 5; ++y) level.Arrows.push_back(Piece(6, {{0, y}, {1, y}}, y == 4 ? 3 : -1));
  return level;
}

class PuzzleEditorTest : public LevelEditorTest {
 protected:
  void SetUp() override {
    LevelEditorTest::SetUp();
    picker->ScriptAnswer(Write("five.json", LevelDataParser::SerializeLevelToJson(&level)));
    screen->LoadLevelFromFile();
    picker->Answer();
    Wait(3.2);  // the loading panel, then the camera's zoom
    ASSERT_EQ(loader->LiveArrowCount(), 5);
  }
  TolpaArrow::Arrow* Last() const { return Pieces().back(); }
  LevelData level = FivePieces();
};

TEST(StrokeRulesTest, StrokesBecomeTheLevelFileRecords) {
  // The primary button's stroke ends at the head; the secondary's starts there.
  const std::vector<Cell> stroke{{2, 0}, {1, 0}, {1, 1}};
  const ArrowData left = StrokeRules::MakeArrowData(stroke, true, 3);
  EXPECT_EQ(left.Indices, (std::vector<int>{4, 1, 2}));
  EXPECT_EQ((Cell{left.X, left.Y}), (Cell{1, 1}));
  EXPECT_EQ((Cell{left.Dx, left.Dy}), (Cell{0, 1}));
  EXPECT_EQ(left.BendCount, 1);
  EXPECT_EQ(left.fixedColor, -1);
  const ArrowData right = StrokeRules::MakeArrowData(stroke, false, 3);
  EXPECT_EQ(right.Indices, (std::vector<int>{2, 1, 4}));
  EXPECT_EQ((Cell{right.X, right.Y}), (Cell{2, 0}));
  EXPECT_EQ((Cell{right.Dx, right.Dy}), (Cell{1, 0}));

  const std::pair<std::vector<Cell>, int> bends[] = {
      {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0},
      {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 2},
      {{{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 2},
      {{{0, 0}, {1, 0}}, 0},
  };
  for (const auto& [cells, count] : bends) EXPECT_EQ(StrokeRules::BendCount(cells), count);

  const std::tuple<Cell, Cell, bool> links[] = {
      {{1, 1}, {2, 1}, true}, {{1, 1}, {1, 0}, true}, {{1, 1}, {2, 2}, false}, {{1, 1}, {3, 1}, false}, {{1, 1}, {1, 1}, false},
  };
  for (const auto& [a, b, ok] : links) EXPECT_EQ(StrokeRules::CanTileConnect(a, b), ok);
}

TEST_F(PuzzleEditorTest, ALeftAndARightDragGiveThePiecesRecords) {
  editor->EnterArrowCreatingMode();
  Stroke({{4, 0}, {3, 0}, {3, 1}}, LEFT);
  ASSERT_EQ(loader->LiveArrowCount(), 6);
  EXPECT_EQ(*Last()->GetArrowData(), StrokeRules::MakeArrowData({{4, 0}, {3, 0}, {3, 1}}, true, 6));
  EXPECT_EQ(Last()->GetArrowData()->Indices, (std::vector<int>{9, 3, 4}));
  EXPECT_EQ(Last()->GetArrowData()->Dy, 1);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Arrow Created with 3 points."));
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Arrow Point: BoardTile (4, 0)"));
  EXPECT_EQ(Last()->GetNode()->Name(), "Arrow 5");

  Stroke({{5, 5}, {5, 4}, {5, 3}, {5, 2}}, RIGHT);
  ASSERT_EQ(loader->LiveArrowCount(), 7);
  const ArrowData& right = *Last()->GetArrowData();
  EXPECT_EQ((Cell{right.X, right.Y}), (Cell{5, 5}));
  EXPECT_EQ((Cell{right.Dx, right.Dy}), (Cell{0, 1}));
  EXPECT_EQ(right.BendCount, 0);
  EXPECT_TRUE(editor->IsArrowCreatingMode) << "drawing mode stays on for the next piece";
  EXPECT_EQ(editor->PreviewLine(), nullptr);
}

TEST_F(PuzzleEditorTest, AStrokeSkipsDiagonalsHeldCellsAndItsOwnCellsAndOneCellMakesNoPiece) {
  editor->EnterArrowCreatingMode();
  // From (2, 0): the diagonal (3, 1) is skipped, (3, 0) goes on, back over (2, 0) adds nothing, (3, 1) is
  // now next to the last cell, then (2, 1); (1, 1) is held by piece 0.
  Engine::Input::InjectPointerDown(At({2, 0}), LEFT);
  Step();
  ASSERT_NE(editor->PreviewLine(), nullptr);
  EXPECT_EQ(editor->PreviewLine()->GetNode()->Name(), "ArrowPreview");
  for (Cell cell : {Cell{3, 1}, Cell{3, 0}, Cell{2, 0}, Cell{3, 1}, Cell{2, 1}, Cell{1, 1}}) {
    Engine::Input::InjectPointerMove(At(cell));
    Step();
  }
  ASSERT_EQ(editor->StrokeTiles().size(), 4u);
  EXPECT_EQ(editor->StrokeTiles()[3]->GridPosition, (Cell{2, 1}));
  EXPECT_EQ(editor->PreviewLine()->positions.size(), 4u);
  EXPECT_FLOAT_EQ(editor->PreviewLine()->positions[0].y, 0.1f);
  Engine::Input::InjectPointerUp(At({1, 1}), LEFT);
  Step();
  ASSERT_EQ(loader->LiveArrowCount(), 6);
  EXPECT_EQ(Last()->GetArrowData()->Indices, (std::vector<int>{8, 9, 3, 2}));  // head (2, 1), no overlap with piece 0
  EXPECT_EQ(Last()->GetArrowData()->BendCount, 2);

  // A press on a held cell starts nothing; a one-cell stroke makes no piece but still reports.
  Stroke({{0, 1}, {0, 0}});
  EXPECT_EQ(loader->LiveArrowCount(), 6);
  Stroke({{5, 0}});
  EXPECT_EQ(loader->LiveArrowCount(), 6);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Arrow Created with 1 points."));
}

TEST_F(PuzzleEditorTest, ANewPressDuringAStrokeEndsTheOldStrokeFirst) {
  editor->EnterArrowCreatingMode();
  Engine::Input::InjectPointerDown(At({3, 0}), LEFT);
  Step();
  Engine::Input::InjectPointerMove(At({4, 0}));
  Step();
  Engine::Input::InjectPointerDown(At({5, 3}), RIGHT);
  Step();
  EXPECT_EQ(loader->LiveArrowCount(), 6) << "the left stroke became a piece";
  Engine::Input::InjectPointerMove(At({5, 4}));
  Step();
  Engine::Input::InjectPointerUp(At({5, 4}), LEFT);  // the old stroke's button lets go: the new stroke goes on
  Step();
  EXPECT_EQ(editor->StrokeTiles().size(), 2u);
  Engine::Input::InjectPointerUp(At({5, 4}), RIGHT);
  Step();
  ASSERT_EQ(loader->LiveArrowCount(), 7);
  EXPECT_EQ(Last()->GetArrowData()->Indices, (std::vector<int>{5 + 3 * 6, 5 + 4 * 6}));
}

TEST_F(PuzzleEditorTest, SelectingOpensTheInspectorWithThePiecesSwatchMarked) {
  Tap({0, 4});  // piece 3, fixedColor 3
  ASSERT_EQ(editor->SelectedArrow(), Pieces()[3]);
  ASSERT_TRUE(inspector->GetNode()->ActiveSelf());
  EXPECT_EQ(inspector->arrowNameText->GetText(), "Arrow 3");
  const auto& swatches = inspector->Swatches();
  ASSERT_EQ(swatches.size(), static_cast<std::size_t>(TolpaArrow::Database::Instance().ColorMaterialCount() + 1));
  for (std::size_t i = 0; i < swatches.size(); ++i) EXPECT_EQ(swatches[i]->IsSelected(), i == 4) << i;
  EXPECT_NE(Pieces()[3]->instancedMaterial, nullptr) << "highlighted";

  Tap({0, 1});  // piece 0, a random colour: the white swatch
  EXPECT_TRUE(swatches[0]->IsSelected());
  EXPECT_FALSE(swatches[4]->IsSelected());

  // Recolour: swatch k stores colour k - 1; the white one stores -1.
  swatches[2]->OnClick();
  EXPECT_EQ(Pieces()[0]->GetArrowData()->fixedColor, 1);
  EXPECT_EQ(Pieces()[0]->ArrowColorIndex(), 1);
  EXPECT_TRUE(swatches[2]->IsSelected());
  EXPECT_FALSE(swatches[0]->IsSelected());
  swatches[0]->OnClick();
  EXPECT_EQ(Pieces()[0]->GetArrowData()->fixedColor, -1);

  // A press on an empty cell selects nothing; entering drawing mode closes the panel too.
  Tap({4, 4});
  EXPECT_EQ(editor->SelectedArrow(), nullptr);
  EXPECT_FALSE(inspector->GetNode()->ActiveSelf());
  Tap({0, 2});
  ASSERT_TRUE(inspector->GetNode()->ActiveSelf());
  editor->EnterArrowCreatingMode();
  EXPECT_FALSE(inspector->GetNode()->ActiveSelf());
  EXPECT_EQ(inspector->CurrentArrow(), nullptr);
}

TEST_F(PuzzleEditorTest, ASwatchPressedWithThePointerRecoloursAndTheBoardStillSelects) {
  Tap({0, 1});
  ASSERT_TRUE(inspector->GetNode()->ActiveSelf());
  const glm::vec2 swatch3{540 - 400 + 300, 960 - 792};
  Engine::Input::InjectPointerDown(swatch3);
  Step();
  Engine::Input::InjectPointerUp(swatch3);
  Step();
  EXPECT_EQ(Pieces()[0]->GetArrowData()->fixedColor, 2);
  EXPECT_EQ(editor->SelectedArrow(), Pieces()[0]) << "a press on the panel is not the board's";
  Tap({0, 2});
  EXPECT_EQ(editor->SelectedArrow(), Pieces()[1]);
  EXPECT_EQ(inspector->CurrentArrow(), Pieces()[1]);
}

TEST_F(PuzzleEditorTest, DeletingFreesTheIndexForTheNextPieceAndKeepsCreationOrder) {
  Tap({0, 3});  // piece 2
  Key(Engine::KeyCode::Z);
  EXPECT_FALSE(inspector->GetNode()->ActiveSelf());
  ASSERT_EQ(loader->LiveArrowCount(), 4);
  EXPECT_EQ(loader->GetSmallestFreeArrowIndex(), 2);

  editor->EnterArrowCreatingMode();
  Stroke({{4, 0}, {5, 0}}, RIGHT);
  ASSERT_EQ(loader->LiveArrowCount(), 5);
  EXPECT_EQ(Last()->ArrowIndex(), 2);
  EXPECT_EQ(Last()->GetNode()->Name(), "Arrow 2");
  // Saved in creation order: the new piece last, the deleted one gone.
  const auto saved = LevelDataParser::ParseLevelFromJson(loader->GetSerializedLevelData());
  ASSERT_TRUE(saved);
  ASSERT_EQ(saved->Arrows.size(), 5u);
  EXPECT_EQ(saved->Arrows[2], level.Arrows[3]);
  EXPECT_EQ(saved->Arrows[4].Indices, (std::vector<int>{4, 5}));
}

TEST_F(PuzzleEditorTest, EscapeAndZInOneFrameCloseThePanelAndDeleteNothing) {
  Tap({0, 5});
  ASSERT_TRUE(inspector->GetNode()->ActiveSelf());
  Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
  Engine::Input::InjectKeyDown(Engine::KeyCode::Z);
  Step();
  EXPECT_FALSE(inspector->GetNode()->ActiveSelf());
  Step();
  EXPECT_EQ(loader->LiveArrowCount(), 5);
}

TEST_F(PuzzleEditorTest, HandlesToAPieceReadEmptyOnceItIsGone) {
  Tap({0, 1});
  ASSERT_NE(editor->SelectedArrow(), nullptr);
  editor->EnterArrowCreatingMode();
  Engine::Input::InjectPointerDown(At({4, 0}), LEFT);
  Step();
  ASSERT_EQ(editor->StrokeTiles().size(), 1u);
  Tap({0, 1});  // a press in drawing mode: ends the one-cell stroke, selects nothing
  editor->ExitArrowCreatingMode();
  Tap({0, 1});
  ASSERT_NE(editor->SelectedArrow(), nullptr);
  // A new board takes the old pieces and markers: the selection and the inspector let go of them.
  LoadNumber("3");
  EXPECT_EQ(editor->SelectedArrow(), nullptr);
  EXPECT_FALSE(inspector->GetNode()->ActiveSelf());
  EXPECT_EQ(inspector->CurrentArrow(), nullptr);
}

}  // namespace
}  // namespace LevelEditorTests
