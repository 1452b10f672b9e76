// Screen painting: large textured quads (split for the software renderer) and turned quads.
#include <fstream>

#include "Engine/Render/ScreenPainter.h"
#include "Engine/Render/Sprite.h"
#include "RenderTestSupport.h"

namespace RenderTests {
namespace {

using Engine::Color;

class ScreenPainterTest : public OffscreenTest {
 protected:
  std::shared_ptr<Engine::Sprite> SolidSprite(const char* fill) {
    const std::string svg = std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>") +
                            "<rect width='64' height='64' fill='" + fill + "'/></svg>";
    std::ofstream(folder / "solid.svg") << svg;
    return Engine::Sprite::FromSvgFile(folder / "solid.svg");
  }
};

bool Yellowish(const Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.2f; }

TEST_F(ScreenPainterTest, ScreenSizedSpriteDrawsWhole) {
  // Far past the size at which SDL's software renderer used to fault on one textured quad.
  auto sprite = SolidSprite("#ffd000");
  ASSERT_TRUE(sprite);
  device->overlay.Connect([&](Engine::ScreenPainter& painter) {
    painter.DrawSprite(*sprite, Engine::Rect(-200, -200, WIDTH + 400.0f, HEIGHT + 400.0f));
  });
  device->RenderFrame();
  const Engine::Image image = device->ReadPixels();
  EXPECT_EQ(CountPixels(image, {0, 0, WIDTH, HEIGHT}, Yellowish), WIDTH * HEIGHT);
}

TEST_F(ScreenPainterTest, TurnedQuadCoversItsDiamondNotItsBounds) {
  device->overlay.Connect([&](Engine::ScreenPainter& painter) {
    const glm::vec2 c(WIDTH / 2.0f, HEIGHT / 2.0f);
    const float r = 100;
    painter.DrawQuad(nullptr, {}, {c + glm::vec2(0, r), c + glm::vec2(r, 0), c + glm::vec2(0, -r), c + glm::vec2(-r, 0)},
                     {}, Color(1, 0, 0, 1));
  });
  device->RenderFrame();
  const Engine::Image image = device->ReadPixels();
  const glm::vec2 c(WIDTH / 2.0f, HEIGHT / 2.0f);
  EXPECT_GT(CountPixels(image, Around(image, c, 5), Reddish), 100);
  // The corner of the bounding box stays background.
  EXPECT_EQ(CountPixels(image, Around(image, c + glm::vec2(85, 85), 5), Reddish), 0);
}

}  // namespace
}  // namespace RenderTests
