// SVG sprites: loading by name, rasterising at the size drawn, and what happens to bad files.
#include <fstream>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/SvgDocument.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/TextureCache.h"
#include "Platform/Storage/Resources.h"
#include "RenderTestSupport.h"

namespace RenderTests {
namespace {

// Exercises the SVG sprite path from text to pixels. A document is parsed and rasterised by
// itself, then loaded as a named sprite from a resource folder, then baked into textures by the
// device's cache, and last drawn by a camera. Failed loads are checked through their empty results
// and the captured log. HALVES, red on the left and blue on the right, is the common input, so a
// sample from each half shows that the whole document was scaled and not cropped.
constexpr const char* HALVES =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 200 100'>"
    "<rect x='0' y='0' width='100' height='100' fill='#ff0000'/>"
    "<rect x='100' y='0' width='100' height='100' fill='#0000ff'/></svg>";

class SpriteTest : public OffscreenTest {};

TEST_F(SpriteTest, RasterisesTheWholeDocumentAtAnySizeWithStraightAlpha) {
  std::string error;
  auto svg = Engine::SvgDocument::FromText(HALVES, error);
  ASSERT_TRUE(svg) << error;
  EXPECT_EQ(svg->Size(), glm::vec2(200, 100));  // from the view box
  // The view box is 200 by 100, so the height is half the width and width / 4 is the middle row.
  // At width 20 the image is 20 by 10, with samples at (5, 5) in the red half and (15, 5) in the
  // blue half.
  for (int width : {20, 64, 300}) {
    auto image = svg->Rasterize(width, width / 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), width);
    EXPECT_EQ(image->At(width / 4, width / 4), Engine::Color::Red());
    EXPECT_EQ(image->At(3 * width / 4, width / 4), Engine::Color::Blue());
  }
  auto translucent = Engine::SvgDocument::FromText(
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
      "<rect width='10' height='10' fill='#ffffff' fill-opacity='0.5'/></svg>",
      error);
  // Half-opaque white keeps its colour at 1 and carries the 0.5 in alpha alone; premultiplied
  // pixels would read 0.5 in both.
  const Engine::Color c = translucent->Rasterize(10, 10)->At(5, 5);
  EXPECT_NEAR(c.r, 1.0f, 0.01f);  // not darkened by premultiplication
  EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

TEST_F(SpriteTest, BadDocumentsAndMissingNamesAreErrorsNotCrashes) {
  std::string error;
  EXPECT_FALSE(Engine::SvgDocument::FromText("<svg", error));
  EXPECT_FALSE(error.empty());
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // sprite is loaded from it.
  std::ofstream(folder / "broken.svg") << "not svg at all";
  EXPECT_FALSE(Engine::Sprite::FromSvgFile(folder / "broken.svg"));
  EXPECT_FALSE(Engine::Sprite::Load("no-such-sprite"));
  EXPECT_FALSE(Engine::Sprite::Load("../../etc/passwd"));
  // The three failed sprite loads log one error each, while the failed FromText call hands its
  // message back through the string.
  EXPECT_EQ(log.Count(Platform::LogKind::Error, "Sprite '"), 3);
}

TEST_F(SpriteTest, LoadsSpritesByNameFromTheAssetFolderOnce) {
  const auto root = folder / "assets";
  std::filesystem::create_directories(root / "sprites");
  std::filesystem::create_directories(root / "sprites" / "ui");
  std::ofstream(root / "sprites" / "halves.svg") << HALVES;
  std::ofstream(root / "sprites" / "ui" / "dot.svg") << HALVES;
  // The root must point at the new folder before the first load by name.
  Platform::Resources::SetRoot(root);
  auto first = Engine::Sprite::Load("halves");
  auto second = Engine::Sprite::Load("halves");
  ASSERT_TRUE(first);
  // Pointer equality: the second load returns the same sprite object, not an equal copy.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->Size(), glm::vec2(2, 1));  // 100 pixels per unit
  EXPECT_TRUE(Engine::Sprite::Load("ui/dot"));
  // This path would lead to halves.svg, which exists, so the load fails because of the form of the
  // name and not for want of a file.
  EXPECT_FALSE(Engine::Sprite::Load("ui/../halves"));
  EXPECT_FALSE(Engine::Sprite::Load("/halves"));
}

TEST_F(SpriteTest, TheDeviceRasterisesAtTheSizeOnScreenInSteps) {
  // Sizes round up to a step, with 8 as the smallest and MAX_PIXELS as the largest. The steps
  // widen as they grow: 17 goes to 24, but 129 goes to 192.
  EXPECT_EQ(Engine::TextureCache::SizeStep(1), 8);
  EXPECT_EQ(Engine::TextureCache::SizeStep(13), 16);
  EXPECT_EQ(Engine::TextureCache::SizeStep(17), 24);
  EXPECT_EQ(Engine::TextureCache::SizeStep(100), 128);
  EXPECT_EQ(Engine::TextureCache::SizeStep(129), 192);
  EXPECT_EQ(Engine::TextureCache::SizeStep(1e9f), Engine::SvgDocument::MAX_PIXELS);

  auto sprite = Engine::Sprite::FromSvgText("halves", HALVES);
  auto& cache = device->Textures();
  // Widths 30 and 31 both round up to 32 and height 15 to 16, so the first two requests share one
  // texture; 300 rounds up to 384.
  const auto* small = cache.ForSprite(*sprite, 30, 15);
  const auto* again = cache.ForSprite(*sprite, 31, 15);
  const auto* large = cache.ForSprite(*sprite, 300, 150);
  ASSERT_TRUE(small && large);
  EXPECT_EQ(small, again);
  EXPECT_EQ(small->width, 32);
  EXPECT_EQ(small->height, 16);
  EXPECT_EQ(large->width, 384);

  // A supersampling level bakes its own texture of the same size; the level's bakes stay apart.
  Engine::QualitySettings::SetQualityLevel(3);
  const auto* fine = cache.ForSprite(*sprite, 30, 15);
  ASSERT_TRUE(fine);
  EXPECT_NE(fine->texture, small->texture);
  EXPECT_EQ(fine->width, 32);
  EXPECT_EQ(fine->height, 16);
  Engine::QualitySettings::SetQualityLevel(2);
  // Going back to the earlier level finds the first bake again, so a change of level does not
  // throw away the other level's textures.
  EXPECT_EQ(cache.ForSprite(*sprite, 30, 15), small);
}

TEST_F(SpriteTest, ASpriteRendererDrawsItsTintedQuadAtItsPivot) {
  MakeCamera({0, 0, -10}, {0, 0, 0}, Engine::Color::Black());
  auto* node = Engine::Node::Create("Sprite");
  auto* renderer = node->AddComponent<Engine::SpriteRenderer>();
  renderer->sprite = Engine::Sprite::FromSvgText("white",
                                                 "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                                 "<rect width='100' height='100' fill='#ffffff'/></svg>");
  // The sprite is 100 pixels wide, one unit, so with this pivot it spans 0 to 1 on both axes. The
  // point (0.5, 0.5) is then its centre and (-0.5, -0.5) lies clear of it.
  renderer->sprite->pivot = {0, 0};  // lower-left corner at the node
  // The fill is white, so the drawn colour is the tint itself.
  renderer->color = {0, 1, 0, 1};
  device->RenderFrame();
  const auto image = device->ReadPixels();
  const glm::vec2 inside = glm::vec2(Engine::Camera::Main()->WorldToScreenPoint({0.5f, 0.5f, 0}));
  const glm::vec2 outside = glm::vec2(Engine::Camera::Main()->WorldToScreenPoint({-0.5f, -0.5f, 0}));
  EXPECT_GT(CountPixels(image, Around(image, inside, 3), Greenish), 45);
  EXPECT_EQ(CountPixels(image, Around(image, outside, 3), Greenish), 0);
}

}  // namespace
}  // namespace RenderTests
