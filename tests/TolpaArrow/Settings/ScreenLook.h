// Pictures of the game's screens for the look tests: an offscreen device at the desktop window's size
// with the UI on it, points given in reference units from the screen's centre, and colour checks.
#pragma once

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/RenderTestSupport.h"
#include "Engine/UI/UiOverlay.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace SettingsTests {

using PixelTest = std::function<bool(const Engine::Color&)>;

class ScreenLook {
 public:
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 1280;
  static constexpr float SCALE = WIDTH / 1080.0f;  // device pixels per reference unit

  // Opens the device (which also sets the screen's size) and puts the UI on it; false with the reason.
  ::testing::AssertionResult Open() {
    std::string error;
    device = Engine::RenderDevice::Offscreen(WIDTH, HEIGHT, error);
    if (!device) return ::testing::AssertionFailure() << error;
    Engine::UI::UiOverlay::Attach(*device);
    return ::testing::AssertionSuccess();
  }
  // The frame as drawn now; kept as <name>.png in $TOLPA_TEST_KEEP when that is set.
  Engine::Image Shot(const std::string& name) {
    device->RenderFrame();
    if (const char* keep = std::getenv("TOLPA_TEST_KEEP")) {
      EXPECT_TRUE(device->Screenshot(std::string(keep) + "/" + name + ".png"));
    }
    return device->ReadPixels();
  }
  // A device point (origin lower left) of a point in reference units from the screen centre.
  static glm::vec2 At(glm::vec2 reference) { return glm::vec2(WIDTH, HEIGHT) / 2.0f + reference * SCALE; }
  // The share of the square around the point whose pixels pass the test.
  static float Share(const Engine::Image& shot, glm::vec2 reference, int half, const PixelTest& test) {
    const auto region = RenderTests::Around(shot, At(reference), half);
    const int all = (region.x1 - region.x0) * (region.y1 - region.y0);
    return static_cast<float>(RenderTests::CountPixels(shot, region, test)) / static_cast<float>(all);
  }
  static PixelTest Near(TolpaArrow::Theme::Rgba target, float tolerance = 0.06f) {
    return [target, tolerance](const Engine::Color& c) {
      const glm::vec4 t = target.ToVec4();
      return std::abs(c.r - t.r) < tolerance && std::abs(c.g - t.g) < tolerance && std::abs(c.b - t.b) < tolerance;
    };
  }
  static bool White(const Engine::Color& c) { return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f; }

  // Goes before the world's static state in the fixture's tear-down: the UI holds on to it.
  void Close() { device.reset(); }

  std::unique_ptr<Engine::RenderDevice> device;
};

}  // namespace SettingsTests
