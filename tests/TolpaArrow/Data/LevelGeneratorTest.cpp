// The generator's data model (length pick, shape mask) and the generator itself.
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace TolpaArrow {
namespace {

TEST(ArrowConfigTest, LengthPickRoundsHalvesToEvenAndClamps) {
  ArrowConfig config;
  config.LengthLowRoll = 2;
  config.LengthHighRoll = 6;
  EXPECT_EQ(config.GetRandomLength(0.5f), 4);
  EXPECT_EQ(config.GetRandomLength(0.625f), 4);  // 4.5
  EXPECT_EQ(config.GetRandomLength(0.875f), 6);  // 5.5
  EXPECT_EQ(config.GetRandomLength(2.0f), 6);
  EXPECT_EQ(config.GetRandomLength(-1.0f), 2);
  config.LengthDistribution = LengthCurve{{{0.0f, 0.0f}, {1.0f, 0.5f}}};
  EXPECT_EQ(config.GetRandomLength(1.0f), 4);  // the curve halves every roll
}

ShapePicture HalfWhite(int width, int height) {
  // The left half white, the right half black; the bottom row grey 0.5 (not above the threshold).
  ShapePicture picture;
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float c = y == 0 ? 0.5f : x < width / 2 ? 1.0f : 0.0f;
      picture.pixels.push_back({c, c, c, 1.0f});
    }
  }
  return picture;
}

TEST(LevelConfigTest, MaskFitsAWidePictureWithMarginsAboveAndBelow) {
  Platform::CaptureSink log;
  LevelConfig config;
  config.BoardSize = {10, 10};
  config.ShapeTexture = HalfWhite(20, 10);
  const auto mask = config.GetLevelMask();
  ASSERT_EQ(mask.size(), 100u);
  // Scale 0.5 cells per pixel, 2.5 rows of margin: rows 0..2 sample the picture's grey bottom row.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) {
      const bool expected = y >= 3 && x < 5;
      EXPECT_EQ(mask[x + y * 10], expected) << x << "," << y;
    }
  }
  EXPECT_EQ(log.Count(Platform::LogKind::Info, "Pixel "), 100);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Pixel 1, 0 is False with grayscale 0.5"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Pixel 1, 2 is True with grayscale "));
}

TEST(LevelConfigTest, WithoutAReadablePictureEveryCellIsIn) {
  Platform::CaptureSink log;
  LevelConfig config;
  config.BoardSize = {3, 2};
  EXPECT_EQ(config.GetLevelMask(), std::vector<bool>(6, true));
  config.ShapeTexture = HalfWhite(4, 4);
  config.ShapeTexture->readable = false;
  EXPECT_EQ(config.GetLevelMask(), std::vector<bool>(6, true));
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "ShapeTexture is not readable. Cannot generate level mask."));
}

GeneratorRequest Request(int width, int height, std::uint64_t seed) {
  GeneratorRequest request;
  request.width = width;
  request.height = height;
  request.seed = seed;
  request.arrows.LengthLowRoll = 2;
  request.arrows.LengthHighRoll = 12;
  request.arrows.DiscardLength = 3;
  return request;
}

TEST(LevelGeneratorTest, TheSameRequestGivesTheSameLevel) {
  EXPECT_EQ(LevelGenerator::Generate(Request(9, 12, 7)), LevelGenerator::Generate(Request(9, 12, 7)));
  EXPECT_NE(LevelGenerator::Generate(Request(9, 12, 7)), LevelGenerator::Generate(Request(9, 12, 8)));
}

TEST(LevelGeneratorTest, FillsDenselyWithCleanSolvablePieces) {
  for (auto [w, h] : {std::pair{5, 7}, {8, 10}, {12, 16}, {30, 20}}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      const LevelData level = LevelGenerator::Generate(Request(w, h, seed));
      const LevelValidation check = LevelDataParser::Validate(level);
      EXPECT_TRUE(check.IsLevel()) << check.error;
      EXPECT_TRUE(check.warnings.empty()) << check.warnings.front();
      int cells = 0, bends = 0;
      for (const ArrowData& arrow : level.Arrows) {
        EXPECT_GE(arrow.Indices.size(), 2u);
        EXPECT_LE(arrow.Indices.size(), 12u);
        EXPECT_EQ(arrow.X + arrow.Y * w, arrow.Indices.front());
        cells += static_cast<int>(arrow.Indices.size());
        bends += arrow.BendCount;
      }
      EXPECT_GE(cells, w * h * 9 / 10) << w << "x" << h << " seed " << seed;
      EXPECT_GT(bends, 0);
      EXPECT_TRUE(BoardSolver::Solve(level).cleared);
      EXPECT_TRUE(BoardSolver::Solve(LevelDataParser::FlipHorizontally(level)).cleared);
    }
  }
}

TEST(LevelGeneratorTest, KeepsToTheShapeMask) {
  GeneratorRequest request = Request(10, 10, 3);
  request.mask.assign(100, false);
  for (int y = 2; y < 8; ++y) {
    for (int x = 1; x < 9; ++x) request.mask[x + y * 10] = (x + y) % 7 != 0;
  }
  const LevelData level = LevelGenerator::Generate(request);
  ASSERT_FALSE(level.Arrows.empty());
  for (const ArrowData& arrow : level.Arrows) {
    for (int index : arrow.Indices) EXPECT_TRUE(request.mask[index]) << index;
  }
  EXPECT_TRUE(BoardSolver::Solve(level).cleared);
}

}  // namespace
}  // namespace TolpaArrow
