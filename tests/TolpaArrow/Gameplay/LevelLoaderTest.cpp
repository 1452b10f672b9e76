// The board loader: building, markers, scale and centring, questions about the board, path loads,
// mirroring, the zoom, the win clear-out and the developer tools.
#include <filesystem>
#include <fstream>
#include <set>

#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/ScaleConstraint.h"
#include "Engine/Physics/BoxCollider.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Database;
using TolpaArrow::GameplayServices;

// Three pieces on a 4 x 3 board, 7 cells in all.
LevelData SmallLevel() {
  // Each head sits on the board's edge and faces outwards, so no piece blocks another. Five of the
  // twelve cells stay empty, which lets the marker tests tell a play build from an editor build.
  return Level(4, 3, {Piece(4, {{3, 0}, {2, 0}, {1, 0}}), Piece(4, {{0, 2}, {0, 1}}), Piece(4, {{3, 2}, {2, 2}})});
}

// Stands in for the default switches, so a test can turn mirroring on without creating a Global
// component.
struct Mirrored : TolpaArrow::IGameplaySwitches {
  bool LoadLevelInFlipHorizontal() const override { return true; }
};

class LevelLoaderTest : public GameplayTest {
 protected:
  // Reads the cells from the nodes' local positions, where the board's y runs along z, because a
  // play build leaves GridPosition at its default. Being a set, the result doesn't depend on the
  // order in which markers were laid.
  std::set<std::pair<int, int>> MarkerCells() const {
    std::set<std::pair<int, int>> cells;
    for (const auto& tile : rig.loader->SpawnedTiles()) {
      const glm::vec3 p = tile->GetNode()->LocalPosition();
      cells.insert({static_cast<int>(p.x), static_cast<int>(p.z)});
    }
    return cells;
  }
  // The key is held for one frame and released in the next, so a later press of the same key
  // counts as a new one.
  void PressKey(Engine::KeyCode key) {
    Engine::Input::InjectKeyDown(key);
    Step();
    Engine::Input::InjectKeyUp(key);
    Step();
  }
};

TEST_F(LevelLoaderTest, APlayBuildLaysMarkersOnlyUnderPiecesWithoutColliders) {
  Build(SmallLevel());
  EXPECT_EQ(Loader().SpawnedArrows().size(), 3u);
  EXPECT_EQ(MarkerCells(), (std::set<std::pair<int, int>>{{1, 0}, {2, 0}, {3, 0}, {0, 1}, {0, 2}, {2, 2}, {3, 2}}));
  for (const auto& tile : Loader().SpawnedTiles()) {
    EXPECT_FALSE(tile->tileCollider->Enabled());
    EXPECT_EQ(tile->GridPosition, (TolpaArrow::Cell{0, 0}));
  }
  // Column by column.
  EXPECT_EQ(Loader().SpawnedTiles()[0]->GetNode()->LocalPosition(), glm::vec3(0, 0, 1));
}

TEST_F(LevelLoaderTest, AnEditorBuildLaysEveryCellWithItsColliderAndPosition) {
  Build(SmallLevel(), true);
  ASSERT_EQ(Loader().SpawnedTiles().size(), 12u);
  for (const auto& tile : Loader().SpawnedTiles()) EXPECT_TRUE(tile->tileCollider->Enabled());
  EXPECT_EQ(Loader().GetTileAtPosition({2, 1})->GetNode()->LocalPosition(), glm::vec3(2, 0, 1));
  // A cell outside the board gives null, so callers can probe positions without a range check.
  EXPECT_EQ(Loader().GetTileAtPosition({9, 9}), nullptr);
}

TEST_F(LevelLoaderTest, TheBoardIsScaledByWidthCentredAndFramedByItsCollider) {
  Build(SmallLevel());
  EXPECT_NEAR(Loader().GetNode()->LocalScale().x, 4.3548f, 1e-4f);
  // The root moves back by half the span between the first and last cell: (4 - 1) / 2 = 1.5 and (3
  // - 1) / 2 = 1, which puts the board's middle on the loader's origin.
  EXPECT_EQ(Loader().spawnRoot->LocalPosition(), glm::vec3(-1.5f, 0, -1));
  // The collider is the board plus one cell on each side: 4 + 2 by 3 + 2.
  EXPECT_EQ(Loader().GetComponent<Engine::BoxCollider>()->size, glm::vec3(6, 1, 5));
  EXPECT_EQ(Loader().scaleConstraint->minimumScale, glm::vec3(0.4f));
  EXPECT_EQ(Loader().scaleConstraint->maximumScale, glm::vec3(5));
  EXPECT_EQ(Loader().GridSize(), (TolpaArrow::Cell{4, 3}));
  EXPECT_TRUE(Loader().IsCenterVisibleFromCamera());
  Loader().GetNode()->SetLocalPosition({500, 0, 0});
  EXPECT_FALSE(Loader().IsCenterVisibleFromCamera());
  // The next build puts the board back.
  Build(SmallLevel());
  EXPECT_EQ(Loader().GetNode()->LocalPosition(), glm::vec3(0.0f));
}

TEST_F(LevelLoaderTest, EachBuildClearsTheLastBoard) {
  Build(SmallLevel());
  // A reference that turns false once its piece is destroyed, which is how the test sees that the
  // old board is really gone.
  auto first = Loader().SpawnedArrows()[0];
  int cleared = 0;
  // Connected after the first build, so the count covers the second build's clearing alone.
  auto link = Loader().boardCleared.Connect([&] { ++cleared; });
  Build(Level(3, 3, {Piece(3, {{1, 1}, {0, 1}})}));
  EXPECT_FALSE(first);
  EXPECT_EQ(Loader().SpawnedArrows().size(), 1u);
  EXPECT_EQ(Loader().SpawnedTiles().size(), 2u);
  EXPECT_EQ(cleared, 1);
  link.Disconnect();
}

TEST_F(LevelLoaderTest, TheSmallestFreeIndexFillsTheFirstGap) {
  Build(Level(3, 3, {}));
  EXPECT_EQ(Loader().GetSmallestFreeArrowIndex(), 0);
  Loader().SpawnNewArrow(Piece(3, {{0, 1}, {0, 0}}), 0);
  Loader().SpawnNewArrow(Piece(3, {{1, 1}, {1, 0}}), 1);
  Loader().SpawnNewArrow(Piece(3, {{2, 1}, {2, 0}}), 3);
  // Indices 0, 1 and 3 are taken, so the gap at 2 comes before the next number after the highest,
  // 4.
  EXPECT_EQ(Loader().GetSmallestFreeArrowIndex(), 2);
}

TEST_F(LevelLoaderTest, TheFirstMovablePieceSkipsOnesStillMoving) {
  // Only the piece at (3, 1) can leave; the one behind it is blocked until it goes.
  Build(Level(4, 2, {Piece(4, {{2, 1}, {1, 1}}), Piece(4, {{3, 1}, {3, 0}})}));
  TolpaArrow::Arrow* free = Loader().GetFirstMovableArrow();
  ASSERT_EQ(free, PieceAt(1));
  // No frame is stepped between the move and the next question: a leaving piece must stop blocking
  // within the same call, or piece 0 would still count as blocked.
  free->Move();
  EXPECT_EQ(Loader().GetFirstMovableArrow(), PieceAt(0)) << "the leaver no longer blocks, and is skipped";
  PieceAt(0)->Move();
  EXPECT_EQ(Loader().GetFirstMovableArrow(), nullptr);
}

TEST_F(LevelLoaderTest, ThePiecesAreWrittenBackAsALevelFile) {
  const LevelData level = SmallLevel();
  Build(level);
  const auto text = Loader().GetSerializedLevelData();
  // The parser returns an optional, so text that fails to parse compares unequal instead of
  // crashing. Equality also covers the order of the pieces.
  EXPECT_EQ(TolpaArrow::LevelDataParser::ParseLevelFromJson(text), level);
}

TEST_F(LevelLoaderTest, WithMirroringOnTheBoardIsBuiltAndWrittenMirrored) {
  // The switch has to be in place before the build, since the build is what mirrors the record.
  GameplayServices::SetSwitches(std::make_shared<Mirrored>());
  const LevelData level = SmallLevel();
  Build(level);
  // On a board 4 wide, x becomes 3 - x, so the head at x = 3 lands at 0.
  EXPECT_EQ(PieceAt(0)->CellNodes()[0]->LocalPosition(), glm::vec3(0, 0, 0));  // (3, 0) mirrored
  const auto written = TolpaArrow::LevelDataParser::ParseLevelFromJson(Loader().GetSerializedLevelData());
  ASSERT_TRUE(written);
  EXPECT_EQ(*written, TolpaArrow::LevelDataParser::FlipHorizontally(level));
  // Loading that output shows the layout the file had before mirroring.
  Build(*written);
  EXPECT_EQ(PieceAt(0)->CellNodes()[0]->LocalPosition(), glm::vec3(3, 0, 0));
}

TEST_F(LevelLoaderTest, APathThatCannotBeLoadedLeavesTheBoardAsItWas) {
  Build(SmallLevel());
  // Holds the piece itself: if a failed load cleared the board first, this reference would turn
  // false.
  auto piece = Loader().SpawnedArrows()[0];
  EXPECT_FALSE(Loader().LoadLevelFromPath("", false));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "LoadLevelFromPath: File not found at ''"));
  StorageTests::TempFolder folder;
  EXPECT_FALSE(Loader().LoadLevelFromPath((folder.Path() / "none.json").string(), false));
  const auto bad = folder.Path() / "bad.json";
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(bad) << "{\"XSize\": 0}";
  EXPECT_FALSE(Loader().LoadLevelFromPath(bad.string(), false));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "LoadLevelFromPath: Failed reading/parsing '" + bad.string() + "'"));
  EXPECT_TRUE(piece) << "the board on screen stays";
  // Boards built from a record or a path carry no database index; -1 marks that.
  EXPECT_EQ(Loader().LevelIndex(), -1);
  const auto good = folder.Path() / "good.json";
  const LevelData level = SmallLevel();
  std::ofstream(good) << TolpaArrow::LevelDataParser::SerializeLevelToJson(&level);
  EXPECT_TRUE(Loader().LoadLevelFromPath(good.string(), false));
  EXPECT_FALSE(piece);
}

TEST_F(LevelLoaderTest, ADatabaseLevelWithoutAFileBuildsAnEmptyBoard) {
  Build(SmallLevel());
  // With the distributed levels emptied, index 500 has no file. Unlike a failed path load, a
  // failed database load still takes the new index and clears the old board.
  Database::Instance().difficultyDistributedLevels.clear();
  EXPECT_FALSE(Loader().LoadLevel(500, false));
  EXPECT_EQ(Loader().LevelIndex(), 500);
  EXPECT_TRUE(Loader().SpawnedArrows().empty());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "TextAsset is null!"));
}

TEST_F(LevelLoaderTest, TheCameraZoomsFrom45To25AfterHalfASecond) {
  Build(SmallLevel());
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 45);
  // Still inside the half-second wait, so the view hasn't started to move.
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 45);
  // About 1.65 s after the build the zoom is under way, so the test checks a range and not an
  // exact point on the curve.
  StepSeconds(1.2);
  EXPECT_LT(rig.camera->fieldOfView, 40);
  EXPECT_GT(rig.camera->fieldOfView, 25);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 25);
}

TEST_F(LevelLoaderTest, ABuildDuringTheZoomStartsItsOwnFromTheBeginning) {
  Build(SmallLevel());
  StepSeconds(1.5);
  Build(SmallLevel());
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 45);
  // 1.9 s after the first build, but only 0.4 s after the second. A zoom left over from the first
  // would have narrowed the view by now, so 45 shows it was stopped.
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 45) << "the first build's zoom still ran";
  StepSeconds(2.2);
  EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 25);
}

TEST_F(LevelLoaderTest, TheClearOutPopsRingByRingWithShrinkingDelays) {
  Build(Level(3, 3, {}), true);
  // A reference to the loader's own list, read on each frame below, so the markers have to stay in
  // it while they pop.
  const auto& tiles = Loader().SpawnedTiles();
  ASSERT_EQ(tiles.size(), 9u);
  std::vector<double> popped(tiles.size(), -1);
  Loader().ClearTiles();
  const double start = Engine::Time::GameTimeAsDouble();
  // Millisecond frames: a marker has popped once its dot has left its resting scale.
  for (int frame = 0; frame < 60; ++frame) {
    Step(0.001);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
      const float scale = tiles[i]->dotSpriteRenderer->GetNode()->LocalScale().x;
      // The first frame in which the scale differs is recorded and later ones are ignored; -1
      // means not popped yet.
      if (popped[i] < 0 && scale != TolpaArrow::BoardTile::DOT_SCALE) popped[i] = Engine::Time::GameTimeAsDouble() - start;
    }
  }
  // Centre at once (its tween moves from the next frame), the edges 16 ms later, the corners 8 ms after them.
  const double centre = popped[4];
  for (std::size_t edge : {1u, 3u, 5u, 7u}) EXPECT_NEAR(popped[edge] - centre, 0.016, 0.0015) << edge;
  for (std::size_t corner : {0u, 2u, 6u, 8u}) EXPECT_NEAR(popped[corner] - centre, 0.024, 0.0015) << corner;
}

TEST_F(LevelLoaderTest, AutoTestReportsStuckOnADeadlockedBoard) {
  // Two pieces heading into each other, and a free one.
  Build(Level(4, 3, {Piece(4, {{1, 1}, {0, 1}}), Piece(4, {{2, 1}, {3, 1}}), Piece(4, {{0, 2}, {1, 2}})}));
  Loader().AutoTestLevel();
  // No frame is stepped after the call: the automatic test plays the board out and reports before
  // it returns.
  EXPECT_EQ(recorder->toasts, (std::vector<std::string>{"AutoTestLevel: Stuck, remaining arrows = 2"}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "AutoTestLevel: -1 Stuck, remaining arrows = 2"));
}

TEST_F(LevelLoaderTest, AutoTestClearsEveryPackLevel) {
  const Database& database = Database::Instance();
  // Each distinct file once (the distributed list repeats some); the sanitiser build takes every fourth.
#if defined(__SANITIZE_ADDRESS__)
  constexpr int STRIDE = 4;
#else
  constexpr int STRIDE = 1;
#endif
  // Database indices run through the onboarding levels first and then the distributed list, so the
  // sum of both sizes bounds them.
  const int count =
      static_cast<int>(database.levelProgressionConfig->OnboardingLevels.size() + database.difficultyDistributedLevels.size());
  std::set<std::string> tested;
  for (int index = 0; index < count; index += STRIDE) {
    const auto file = database.GetLevel(index);
    ASSERT_TRUE(file) << index;
    if (!tested.insert(file->Name()).second) continue;
    // Emptied for each level, so the single toast expected below can only come from this board.
    recorder->toasts.clear();
    ASSERT_TRUE(Loader().LoadLevel(index, false)) << index;
    Step();  // as in play: the frame loop keeps the world's lists compact
    Loader().AutoTestLevel();
    ASSERT_EQ(recorder->toasts, (std::vector<std::string>{"AutoTestLevel: Board cleared."})) << file->Name();
  }
  // Keeps the test from passing on an empty or mostly missing level pack, where the loop would
  // check little or nothing.
  EXPECT_GT(tested.size(), 40u);
}

TEST_F(LevelLoaderTest, AutomaticPlaySendsThePiecesOffAndSaysWhenTheBoardIsClear) {
  Build(Level(4, 2, {Piece(4, {{2, 1}, {1, 1}}), Piece(4, {{3, 1}, {3, 0}}), Piece(4, {{0, 0}, {1, 0}})}));
  // The optional tells "not finished yet" from "finished without clearing the board", which a
  // plain bool couldn't.
  std::optional<bool> finished;
  auto link = Loader().autoPlayFinished.Connect([&](bool cleared) { finished = cleared; });
  // Taken before play starts, because the list's slot for this piece is empty as soon as it leaves
  // while the piece itself is still moving.
  const Engine::Ref<TolpaArrow::Arrow> first = PieceAt(1);
  Loader().AutoPlayLevel();
  EXPECT_TRUE(first->IsMoving());
  EXPECT_FALSE(Loader().SpawnedArrows()[1]) << "a piece that leaves is dropped from the list";
  StepSeconds(0.3);
  // Piece 0 waits behind piece 1, so the board needs more than one pass; the signal comes between
  // 0.3 s and 0.8 s.
  EXPECT_FALSE(finished);
  StepSeconds(0.5);
  ASSERT_TRUE(finished);
  EXPECT_TRUE(*finished);
  EXPECT_TRUE(Loader().SpawnedArrows().empty());
  EXPECT_EQ(recorder->toasts, (std::vector<std::string>{"AutoTestLevel: Board cleared."}));
  link.Disconnect();
}

TEST_F(LevelLoaderTest, TheDeveloperKeysWorkOnlyInDeveloperMode) {
  Build(Level(4, 2, {Piece(4, {{3, 1}, {2, 1}})}));
  PressKey(Engine::KeyCode::G);
  PressKey(Engine::KeyCode::Space);
  EXPECT_TRUE(recorder->toasts.empty());
  // The piece faces out from the edge and could leave, so its staying put shows that the key was
  // ignored, not that it was blocked.
  EXPECT_FALSE(PieceAt(0)->IsMoving());
  GameplayServices::SetDeveloperMode(true);
  PressKey(Engine::KeyCode::G);
  EXPECT_EQ(recorder->toasts, (std::vector<std::string>{"AutoTestLevel: Board cleared."}));
  // The G key played the board out, so Space needs a new piece to send.
  Build(Level(4, 2, {Piece(4, {{3, 1}, {2, 1}})}));
  const Engine::Ref<TolpaArrow::Arrow> piece = PieceAt(0);
  PressKey(Engine::KeyCode::Space);
  EXPECT_TRUE(piece->IsMoving());
}

}  // namespace
}  // namespace GameplayTests
