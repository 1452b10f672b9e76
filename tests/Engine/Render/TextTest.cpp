// Text through the bundled typeface: measuring, rasterising and the per-string texture cache.
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/TextureCache.h"
#include "Platform/Storage/Resources.h"
#include "RenderTestSupport.h"

namespace RenderTests {
namespace {

// Checks text from measuring to cached texture. The font library measures and rasterises strings
// without the device, and the device's texture cache then keeps one texture for each string and
// size until it has been idle too long. The last test points the resource root at a folder without
// the typeface to see the failure path.
class TextTest : public OffscreenTest {};

TEST_F(TextTest, MeasuresAndRasterisesWhiteTextThatGrowsWithItsSize) {
  const glm::ivec2 small = Engine::FontLibrary::Measure("Level 12", 20);
  const glm::ivec2 large = Engine::FontLibrary::Measure("Level 12", 40);
  EXPECT_GT(small.x, 40);
  // Twice the size gives about twice the width; the slack is 15 percent of the small width.
  EXPECT_NEAR(large.x, 2 * small.x, small.x * 0.15);
  const auto bold = Engine::FontLibrary::Measure("Level 12", 20, Engine::FontStyle::Bold);
  EXPECT_GT(bold.x, small.x);

  const auto image = Engine::FontLibrary::Rasterize("Level 12", 20);
  ASSERT_TRUE(image);
  // Measure and Rasterize must agree to the pixel, since layout relies on the one and drawing on
  // the other.
  EXPECT_EQ(glm::ivec2(image->Width(), image->Height()), small);
  int ink = 0;
  for (int y = 0; y < image->Height(); ++y) {
    for (int x = 0; x < image->Width(); ++x) {
      const auto c = image->At(x, y);
      if (c.a > 0.5f) {
        ++ink;
        // Covered pixels stay pure white, with the glyph's shape held in alpha.
        EXPECT_EQ(c.r, 1.0f);
      }
    }
  }
  EXPECT_GT(ink, 50);
  EXPECT_FALSE(Engine::FontLibrary::Rasterize("", 20));
}

TEST_F(TextTest, TheDeviceKeepsOneTexturePerStringAndSize) {
  auto& cache = device->Textures();
  const auto* a = cache.ForText("Hearts 3", 24, Engine::FontStyle::Regular);
  const auto* b = cache.ForText("Hearts 3", 24, Engine::FontStyle::Regular);
  const auto* c = cache.ForText("Hearts 3", 32, Engine::FontStyle::Regular);
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  // Two entries for three requests: the repeated string at size 24 shares one.
  EXPECT_EQ(cache.Count(), 2u);
  // Entries not used for a while are freed.
  for (std::uint64_t frame = 0; frame <= Engine::TextureCache::MAX_IDLE_FRAMES + 60; ++frame) cache.EndFrame();
  EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(TextTest, AMissingTypefaceIsReportedOnceAndDrawsNothing) {
  Platform::Resources::SetRoot(folder);
  EXPECT_EQ(Engine::FontLibrary::Measure("x", 20), glm::ivec2(0, 0));
  EXPECT_FALSE(Engine::FontLibrary::Rasterize("x", 20));
  // Both calls above fail, yet the error is logged once.
  EXPECT_EQ(log.Count(Platform::LogKind::Error, "Fonts: cannot open"), 1);
}

}  // namespace
}  // namespace RenderTests
