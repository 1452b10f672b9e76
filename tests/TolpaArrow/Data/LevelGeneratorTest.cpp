// The generator's data model (length pick, shape mask, inert operations, the settings' JSON form with
// packaged shape pictures) and the generator itself.
#include <gtest/gtest.h>

#include "TolpaArrow/Data/TestPictures.h"

#include <algorithm>
#include <filesystem>

#include "EngineTest.h"
#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/BulkConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace TolpaArrow {
namespace {

TEST(ArrowConfigTest, LengthPickRoundsHalvesToEvenAndClamps) {
  // The roll moves from the low bound to the high one: 2 + 0.625 * 4 = 4.5 gives 4, and 2 + 0.875
  // * 4 = 5.5 gives 6. These rolls are exact in binary, so the halves are true ties.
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

using TolpaArrowTests::HalfWhite;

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
      // The picture shrinks to 10 x 5 cells and covers the heights 2.5 to 7.5. Rows 8 and 9 lie
      // above it and are still expected in on the left, so a margin cell takes the nearest picture
      // row instead of being left out.
      const bool expected = y >= 3 && x < 5;
      EXPECT_EQ(mask[x + y * 10], expected) << x << "," << y;
    }
  }
  EXPECT_EQ(log.Count(Platform::LogKind::Info, "Pixel "), 100);
  // The logged coordinates are pixels, not cells: cell (1, 2) is out of the mask, while pixel (1,
  // 2) is True, because cell (0, 3) samples it. A grayscale of exactly 0.5 does not count as in.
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

TEST(LevelConfigTest, TheSortLayerAndColourOperationsAnswerNothing) {
  LevelConfig config;
  config.BoardSize = {4, 4};
  EXPECT_FALSE(config.GetSortMap());
  EXPECT_FALSE(config.GetConfigMap(5));
  EXPECT_FALSE(config.GetConfigMasks(std::vector<int>{0, 1}));
  const Color32 red{255, 0, 0, 255};
  EXPECT_FALSE(LevelConfig::IsEmpty(Color32{0, 0, 0, 0}));
  EXPECT_FALSE(LevelConfig::IsSame(red, red));
  EXPECT_EQ(LevelConfig::SqrDistance(red, Color32{0, 0, 255, 255}), 0);
  EXPECT_TRUE(LevelConfig::Colors().empty());
  ArrowConfig arrows;
  arrows.BuildDistributions();
  EXPECT_FALSE(arrows.GetRandomDirMapping(0.3f));
  EXPECT_FALSE(arrows.GetRandomBendMapping(0.3f));
  EXPECT_FALSE(WeightedList({0, 1, 2}, {5, 1, 1}).GetRandomMapping(0.1f));
}

// The settings' JSON form, read from a packaged-resource root of its own.
class GeneratorSettingsTest : public TestSupport::EngineTest {
 protected:
  // The order matters: the folders must exist before the first Write, and the root is set after
  // the base set-up so that it is the last one set. The settings file is not written here, because
  // one test needs it missing.
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets / "settings");
    std::filesystem::create_directories(assets / "shapes");
    Platform::Resources::SetRoot(assets.Path());
    // 4 x 2 pixels: the top row's first three white, everything else black.
    Write("shapes/corner.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2" shape-rendering="crispEdges">
      <rect width="4" height="2" fill="#000"/><rect x="0" y="0" width="3" height="1" fill="#fff"/></svg>)");
    Write("shapes/broken.svg", "<svg this is not");
  }
  void Write(const std::string& name, std::string_view text) { StorageTests::WriteBytes(assets / name, text); }
  StorageTests::TempFolder assets;
};

// Each entry is a case of its own: a picture that reads, one without a file, one that is broken,
// and none named. Keys left out, such as ShapeTextureLocked, show the defaults.
constexpr const char* SETTINGS = R"({
  "LevelConfigs": [
    {"BoardSize": {"width": 4, "height": 2}, "ShapeTexture": "corner", "LayerTexture": null,
     "ArrowConfigs": [{"LengthLowRoll": 2, "LengthHighRoll": 6, "LengthDistribution": {"keys": [{"time": 0, "value": 0},
       {"time": 1, "value": 0.5}]}, "LeftWeight": 3, "Notes": "halved"}],
     "BoardSizeLocked": true, "ArrowsConstrainedToLayer": true},
    {"BoardSize": {"width": 3, "height": 3}, "ShapeTexture": "missing"},
    {"BoardSize": {"width": 2, "height": 2}, "ShapeTexture": "broken"},
    {"BoardSize": {"width": 2, "height": 1}}
  ]
})";

TEST_F(GeneratorSettingsTest, TheAssetReadsItsFieldsAndItsPicturesByName) {
  Write("settings/LevelGenConfig.json", SETTINGS);
  const auto settings = LevelGenConfig::LoadAsset();
  ASSERT_TRUE(settings);
  ASSERT_EQ(settings->LevelConfigs.size(), 4u);
  const LevelConfig& first = settings->LevelConfigs[0];
  EXPECT_EQ(first.BoardSize.width, 4);
  EXPECT_TRUE(first.BoardSizeLocked);
  EXPECT_TRUE(first.ArrowsConstrainedToLayer);
  EXPECT_FALSE(first.ShapeTextureLocked);
  EXPECT_FALSE(first.LayerTexture);
  ASSERT_EQ(first.ArrowConfigs.size(), 1u);
  EXPECT_EQ(first.ArrowConfigs[0].LeftWeight, 3);
  EXPECT_EQ(first.ArrowConfigs[0].Notes, "halved");
  EXPECT_EQ(first.ArrowConfigs[0].GetRandomLength(1.0f), 4);  // the curve halves the roll
  ASSERT_TRUE(first.ShapeTexture);
  EXPECT_EQ(first.ShapeTexture->name, "corner");
  EXPECT_TRUE(first.ShapeTexture->readable);
  EXPECT_EQ(first.ShapeTexture->width, 4);
  EXPECT_EQ(first.ShapeTexture->height, 2);
  // The picture's top row is its row 1, like the board's top row; cells sample pixels 0, 2, 2, 3 (halves to even).
  EXPECT_EQ(first.GetLevelMask(), (std::vector<bool>{false, false, false, false, true, true, true, false}));

  // Pictures that cannot be read are logged by name and select every cell, with the mask's warning.
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Shape picture \"missing\" cannot be read: there is no shapes/missing.svg"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Shape picture \"broken\" cannot be read: "));
  for (std::size_t i : {1u, 2u}) {
    // A picture that cannot be read stays as an object with readable false, so its name survives
    // until the settings are written back. An entry that names no picture has no object at all.
    const LevelConfig& unreadable = settings->LevelConfigs[i];
    ASSERT_TRUE(unreadable.ShapeTexture);
    EXPECT_FALSE(unreadable.ShapeTexture->readable);
    log.Clear();
    EXPECT_EQ(unreadable.GetLevelMask(), std::vector<bool>(unreadable.BoardSize.width * unreadable.BoardSize.height, true));
    EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "ShapeTexture is not readable. Cannot generate level mask."));
  }
  EXPECT_FALSE(settings->LevelConfigs[3].ShapeTexture);

  // Written back, the pictures are their names again.
  const auto text = Platform::Json::ToJson(*settings, Platform::Json::Flavour::FieldBased);
  EXPECT_NE(text.find(R"("ShapeTexture":"corner","LayerTexture":null)"), std::string::npos) << text;
  LevelGenConfig back;
  ASSERT_TRUE(Platform::Json::FromJson(text, back, Platform::Json::Flavour::FieldBased));
  // Comparing texts covers the missing and broken pictures too: their names must come through a
  // second reading unchanged.
  EXPECT_EQ(Platform::Json::ToJson(back, Platform::Json::Flavour::FieldBased), text);
  // The names come from the files in the folder, without the extension: broken is listed although
  // it does not read, and missing is not.
  EXPECT_EQ(ShapePicture::PackagedNames(), (std::vector<std::string>{"broken", "corner"}));
}

TEST_F(GeneratorSettingsTest, AMissingOrBrokenAssetIsLoggedAndGivesNone) {
  // Nothing has been written yet, so this is the missing case. Each later Write replaces the file,
  // and the next load has to read it anew; a result kept from the call before would hide the new
  // failure.
  EXPECT_FALSE(LevelGenConfig::LoadAsset());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Generator settings LevelGenConfig are missing: there is no settings/LevelGenConfig.json"));
  Write("settings/LevelGenConfig.json", R"({"LevelConfigs": [{"BoardSize": {"width": "wide"}}]})");
  EXPECT_FALSE(LevelGenConfig::LoadAsset());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Generator settings LevelGenConfig are unreadable: "));
  Write("settings/LevelGenConfig.json", R"({"LevelConfigs": [{"ShapeTexture": 7}]})");
  EXPECT_FALSE(LevelGenConfig::LoadAsset());
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "expected a shape picture name"));
}

TEST_F(GeneratorSettingsTest, TheBulkSettingsReadTheirPictureLists) {
  BulkConfig bulk;
  ASSERT_TRUE(Platform::Json::FromJson(
      R"({"MinWidth": 5, "MaxAspectRatio": 1.5, "ShapeTextures": ["corner", "missing"], "ArrowConfigs": [{"DiscardLength": 3}]})",
      bulk, Platform::Json::Flavour::FieldBased));
  EXPECT_EQ(bulk.MinWidth, 5);
  EXPECT_FLOAT_EQ(bulk.MaxAspectRatio, 1.5f);
  // An unreadable picture keeps its place in the list, so the entries still line up with the names
  // and users must look at readable first.
  ASSERT_EQ(bulk.ShapeTextures.size(), 2u);
  EXPECT_TRUE(bulk.ShapeTextures[0].readable);
  EXPECT_FALSE(bulk.ShapeTextures[1].readable);
  ASSERT_EQ(bulk.ArrowConfigs.size(), 1u);
  EXPECT_EQ(bulk.ArrowConfigs[0].DiscardLength, 3);
}

GeneratorRequest Request(int width, int height, std::uint64_t seed) {
  GeneratorRequest request;
  request.width = width;
  request.height = height;
  request.seed = seed;
  // The density test checks the pieces against these length bounds. The mask stays empty, which
  // leaves the whole board open to the generator.
  request.arrows.LengthLowRoll = 2;
  request.arrows.LengthHighRoll = 12;
  request.arrows.DiscardLength = 3;
  return request;
}

TEST(LevelGeneratorTest, TheSameRequestGivesTheSameLevel) {
  // The two requests are built separately and share only their values, so the level may depend on
  // nothing else, such as a clock or state left by an earlier call.
  EXPECT_EQ(LevelGenerator::Generate(Request(9, 12, 7)), LevelGenerator::Generate(Request(9, 12, 7)));
  EXPECT_NE(LevelGenerator::Generate(Request(9, 12, 7)), LevelGenerator::Generate(Request(9, 12, 8)));
}

TEST(LevelGeneratorTest, FillsDenselyWithCleanSolvablePieces) {
  for (auto [w, h] : {std::pair{5, 7}, {8, 10}, {12, 16}, {30, 20}}) {
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
      const LevelData level = LevelGenerator::Generate(Request(w, h, seed));
      const LevelValidation check = LevelDataParser::Validate(level);
      EXPECT_TRUE(check.IsLevel()) << check.error;
      // The streamed front() is evaluated only when the expectation fails, which is when the list
      // has an entry.
      EXPECT_TRUE(check.warnings.empty()) << check.warnings.front();
      int cells = 0, bends = 0;
      for (const ArrowData& arrow : level.Arrows) {
        EXPECT_GE(arrow.Indices.size(), 2u);
        EXPECT_LE(arrow.Indices.size(), 12u);
        EXPECT_EQ(arrow.X + arrow.Y * w, arrow.Indices.front());
        cells += static_cast<int>(arrow.Indices.size());
        bends += arrow.BendCount;
      }
      // The bound rounds down: 5 * 7 * 9 / 10 is 31 of 35 cells. The sum is a fair measure of
      // coverage because a cell visited twice or held by two pieces would already have failed as a
      // warning above.
      EXPECT_GE(cells, w * h * 9 / 10) << w << "x" << h << " seed " << seed;
      EXPECT_GT(bends, 0);
      EXPECT_TRUE(BoardSolver::Solve(level).cleared);
      // Mirroring has to turn the cells and Dx together, so a level that clears must also clear as
      // its mirror image.
      EXPECT_TRUE(BoardSolver::Solve(LevelDataParser::FlipHorizontally(level)).cleared);
    }
  }
}

TEST(LevelGeneratorTest, KeepsToTheShapeMask) {
  GeneratorRequest request = Request(10, 10, 3);
  request.mask.assign(100, false);
  for (int y = 2; y < 8; ++y) {
    // This opens an inner 8 x 6 block except the diagonals where x + y is 7 or 14, such as (3, 4).
    // They take 7 of the 48 cells and leave 41. The corner (8, 7) is cut off alone and cannot
    // belong to a piece of two cells, so the test asks for no full cover.
    for (int x = 1; x < 9; ++x) request.mask[x + y * 10] = (x + y) % 7 != 0;
  }
  const LevelData level = LevelGenerator::Generate(request);
  // Without a piece the loop below would check nothing and the test would pass.
  ASSERT_FALSE(level.Arrows.empty());
  for (const ArrowData& arrow : level.Arrows) {
    for (int index : arrow.Indices) EXPECT_TRUE(request.mask[index]) << index;
  }
  EXPECT_TRUE(BoardSolver::Solve(level).cleared);
}

}  // namespace
}  // namespace TolpaArrow
