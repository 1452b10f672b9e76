// The generator's shape preview on the board: an empty board of the configuration's size with every cell
// marked, and the cells the shape picture selects turned red.
#include <gtest/gtest.h>

#include "TolpaArrow/Data/TestPictures.h"

#include "GameplayTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/SpriteRenderer.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/BoardTile.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/PuzzleGenerator.h"

namespace GameplayTests {
namespace {

using TolpaArrow::PuzzleGenerator;

using TolpaArrowTests::HalfWhite;

class PuzzleGeneratorTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    generator = Engine::Node::Create("PuzzleGenerator")->AddComponent<PuzzleGenerator>();
    generator->levelLoader = &Loader();
    TolpaArrow::LevelConfig wide;  // 10 x 10 with a 20 x 10 picture: 2.5 rows of margin above and below
    wide.BoardSize = {10, 10};
    wide.ShapeTexture = HalfWhite(20, 10);
    TolpaArrow::LevelConfig plain;
    plain.BoardSize = {3, 5};
    generator->LevelGenConfig.emplace();
    generator->LevelGenConfig->LevelConfigs = {wide, plain};
  }
  Engine::Color Dot(int x, int y) { return Loader().GetTileAtPosition({x, y})->dotSpriteRenderer->color; }

  PuzzleGenerator* generator = nullptr;
};

TEST_F(PuzzleGeneratorTest, ThePreviewMarksEveryCellAndTurnsTheSelectedOnesRed) {
  generator->GenerateLevel(0);
  StepSeconds(0.3);  // the highlight's 0.16 s
  EXPECT_EQ(Loader().SpawnedTiles().size(), 100u);
  EXPECT_TRUE(Loader().SpawnedArrows().empty());
  // Rows 0..2 sample the picture's grey bottom row; above them the white left half is selected.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool selected = y >= 3 && x < 5;
      EXPECT_EQ(Dot(x, y), selected ? Engine::Color::Red() : Engine::Color::White()) << x << "," << y;
    }
  }
  ASSERT_TRUE(generator->LastPreview());
  EXPECT_EQ(generator->LastPreview()->selected, 35);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "PuzzleGenerator: configuration 0 on a 10x10 board selects 35 of 100 cells"));
  EXPECT_EQ(log.Count(Platform::LogKind::Info, "Pixel "), 100);

  // Without a picture every cell is selected; the next preview replaces the board.
  generator->GenerateLevel(1);
  StepSeconds(0.3);
  EXPECT_EQ(Loader().SpawnedTiles().size(), 15u);
  EXPECT_EQ(Dot(2, 4), Engine::Color::Red());
  EXPECT_EQ(generator->LastPreview()->selected, 15);
}

TEST_F(PuzzleGeneratorTest, AConfigurationThatIsNotThereIsLoggedAndLeavesTheBoard) {
  generator->GenerateLevel(1);
  Step();
  for (int index : {2, -1}) {
    log.Clear();
    generator->GenerateLevel(index);
    EXPECT_TRUE(log.Has(Platform::LogKind::Error, Platform::Format(
        "PuzzleGenerator: there is no level configuration {0} (the settings hold 2)", index)));
  }
  EXPECT_EQ(Loader().SpawnedTiles().size(), 15u);
  EXPECT_EQ(generator->LastPreview()->configIndex, 1);

  generator->LevelGenConfig.reset();
  generator->GenerateLevel(0);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "PuzzleGenerator: there is no level configuration 0 (the settings hold 0)"));
}

}  // namespace
}  // namespace GameplayTests
