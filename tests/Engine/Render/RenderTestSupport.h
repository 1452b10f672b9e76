// Shared pieces of the render tests: an offscreen device fixture and colour checks over regions.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Color.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/RenderDevice.h"

namespace RenderTests {

// Pixel region in image rows (top-left origin), half-open.
struct Region {
  int x0, y0, x1, y1;
};

inline int CountPixels(const Engine::Image& image, Region r, const std::function<bool(const Engine::Color&)>& test) {
  int count = 0;
  for (int y = std::max(0, r.y0); y < std::min(image.Height(), r.y1); ++y) {
    for (int x = std::max(0, r.x0); x < std::min(image.Width(), r.x1); ++x) count += test(image.At(x, y)) ? 1 : 0;
  }
  return count;
}

// Region of the given half-size around a screen point (lower-left origin) of an image.
inline Region Around(const Engine::Image& image, glm::vec2 screen, int half) {
  const int x = static_cast<int>(screen.x), y = image.Height() - static_cast<int>(screen.y);
  return {x - half, y - half, x + half + 1, y + half + 1};
}

inline bool Reddish(const Engine::Color& c) { return c.r > 0.35f && c.g < 0.15f && c.b < 0.15f; }
inline bool Greenish(const Engine::Color& c) { return c.g > 0.5f && c.r < 0.3f && c.b < 0.3f; }

class OffscreenTest : public TestSupport::EngineTest {
 protected:
  static constexpr int WIDTH = 360;
  static constexpr int HEIGHT = 640;

  void SetUp() override {
    EngineTest::SetUp();
    std::string error;
    device = Engine::RenderDevice::Offscreen(WIDTH, HEIGHT, error);
    ASSERT_TRUE(device) << error;
    folder = std::filesystem::temp_directory_path() /
             ("tolpa-render-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    EngineTest::TearDown();
    device.reset();
    // TOLPA_TEST_KEEP keeps the pictures for a look.
    std::error_code ec;
    if (!std::getenv("TOLPA_TEST_KEEP")) std::filesystem::remove_all(folder, ec);
  }

  // A perspective camera at `position` looking at `target`.
  Engine::Camera* MakeCamera(glm::vec3 position, glm::vec3 target, Engine::Color background = {0.1f, 0.1f, 0.3f, 1}) {
    auto* node = Engine::Node::Create("Main Camera");
    node->SetPosition(position);
    node->LookAt(target);
    auto* camera = node->AddComponent<Engine::Camera>();
    camera->backgroundColor = background;
    camera->isMain = true;
    return camera;
  }

  std::unique_ptr<Engine::RenderDevice> device;
  std::filesystem::path folder;
};

}  // namespace RenderTests
