// The loading scene as the offscreen device draws it at the desktop window's size: the splash with the
// wordmark and the mascot, then the loading view with its bar part way.
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiOverlay.h"
#include "LoadingTest.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using RenderTests::Around;
using RenderTests::CountPixels;

class LoadingLookTest : public LoadingTests::LoadingTest {
 protected:
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 1280;
  static constexpr float SCALE = WIDTH / 1080.0f;  // device pixels per reference unit

  void SetUp() override {
    LoadingTest::SetUp();
    std::string error;
    device = Engine::RenderDevice::Offscreen(WIDTH, HEIGHT, error);
    ASSERT_TRUE(device) << error;
    Engine::UI::UiOverlay::Attach(*device);
    RegisterMainScene(1);
    Launch();
  }
  void TearDown() override {
    LoadingTest::TearDown();
    device.reset();
  }
  // The frame as drawn now; kept as <name>.png in $TOLPA_TEST_KEEP when it is set.
  Engine::Image Shot(const std::string& name) {
    device->RenderFrame();
    if (const char* keep = std::getenv("TOLPA_TEST_KEEP")) {
      EXPECT_TRUE(device->Screenshot(std::string(keep) + "/" + name + ".png"));
    }
    return device->ReadPixels();
  }
  // A device point (origin lower left) of a point given in reference units from the screen centre.
  static glm::vec2 At(glm::vec2 reference) { return glm::vec2(WIDTH, HEIGHT) / 2.0f + reference * SCALE; }
  static float Share(const Engine::Image& shot, glm::vec2 reference, int half,
                     const std::function<bool(const Engine::Color&)>& test) {
    const auto region = Around(shot, At(reference), half);
    return static_cast<float>(CountPixels(shot, region, test)) / ((region.x1 - region.x0) * (region.y1 - region.y0));
  }

  std::unique_ptr<Engine::RenderDevice> device;
};

bool Near(const Engine::Color& c, Theme::Rgba target, float tolerance = 0.06f) {
  const glm::vec4 t = target.ToVec4();
  return std::abs(c.r - t.r) < tolerance && std::abs(c.g - t.g) < tolerance && std::abs(c.b - t.b) < tolerance;
}
bool Lime(const Engine::Color& c) { return c.g > 0.6f && c.r < 0.65f && c.b < 0.45f && c.g > c.r + 0.15f; }
bool White(const Engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }
bool Dark(const Engine::Color& c) { return c.r < 0.25f && c.g < 0.3f && c.b < 0.45f; }

TEST_F(LoadingLookTest, TheSplashShowsTheMascotOverTheWordmark) {
  RunTo(1.0);
  const Engine::Image shot = Shot("splash");
  EXPECT_GT(Share(shot, {0, 200}, 40, Lime), 0.5f) << "the mascot's green body in the middle";
  // The wordmark's letters in the piece colours: red, orange, yellow, green and blue along its row.
  const auto red = [](const Engine::Color& c) { return Near(c, Theme::PIECE_COLORS[0], 0.12f); };
  EXPECT_GT(Share(shot, {-300, -330}, 30, red), 0.1f);
  EXPECT_GT(Share(shot, {0, -330}, 120, Lime), 0.02f);
  EXPECT_GT(Share(shot, {-480, 880}, 20, [](const Engine::Color& c) { return Near(c, Theme::BACKGROUND_LIGHT); }), 0.95f)
      << "the splash's own backdrop, lighter at the top";
  EXPECT_GT(Share(shot, {-480, -900}, 20, Dark), 0.95f) << "and deep at the bottom";
}

TEST_F(LoadingLookTest, TheLoadingViewShowsTheBarPartWayWithItsPercentage) {
  RunTo(4.0);
  const float fill = manager->progressBar->FillAmount();
  ASSERT_GT(fill, 0.2f);
  ASSERT_LT(fill, 0.36f);
  const Engine::Image shot = Shot("loading");
  const float left = -380 + 8;
  const float filledTo = left + 744 * fill;
  EXPECT_GT(Share(shot, {left + 60, -470}, 6, Lime), 0.8f) << "the green fill from the left";
  EXPECT_GT(Share(shot, {filledTo - 20, -470}, 4, Lime), 0.8f) << "up to its amount";
  EXPECT_GT(Share(shot, {filledTo + 60, -470}, 6, [](const Engine::Color& c) { return Near(c, Theme::BACKGROUND_DEEP); }),
            0.8f)
      << "the dark track beyond it";
  EXPECT_GT(Share(shot, {-378, -470}, 1, [](const Engine::Color& c) { return Near(c, Theme::PANEL, 0.1f); }), 0.5f)
      << "the cream rim of the frame";
  EXPECT_GT(Share(shot, {0, -580}, 40, White), 0.05f) << "the percentage under the bar";
  EXPECT_GT(Share(shot, {0, 90}, 40, Lime), 0.4f) << "the mascot";
}

}  // namespace
}  // namespace TolpaArrow
