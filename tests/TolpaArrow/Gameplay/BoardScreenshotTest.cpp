// Headless pictures of a pack level, as built and mid-crash with the highlight, checked by colour regions.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "GameplayTest.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics/LayerMask.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Image.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/RenderDevice.h"
#include "TolpaArrow/Runtime/3DArts/TolpaBodyShader.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace GameplayTests {
namespace {

using TolpaArrow::Arrow;

constexpr int PACK_LEVEL = 20;

// The same hue as `target` (channels relative to the brightest), at least half as bright.
bool SameColour(const Engine::Color& c, const Engine::Color& target) {
  const float top = std::max({c.r, c.g, c.b}), targetTop = std::max({target.r, target.g, target.b});
  if (top < 0.5f * targetTop || top <= 0) return false;
  return std::abs(c.r / top - target.r / targetTop) < 0.15f && std::abs(c.g / top - target.g / targetTop) < 0.15f &&
         std::abs(c.b / top - target.b / targetTop) < 0.15f;
}

bool Reddish(const Engine::Color& c) { return c.r > 0.45f && c.r > c.g * 1.6f && c.r > c.b * 1.6f; }

class BoardScreenshotTest : public GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    std::string error;
    device = Engine::RenderDevice::Offscreen(720, 1280, error);
    ASSERT_TRUE(device) << error;
  }
  void TearDown() override {
    GameplayTest::TearDown();
    device.reset();
  }
  // Draws the frame, writes it (kept under $TOLPA_TEST_KEEP when set) and answers its pixels.
  Engine::Image Shoot(const char* name) {
    device->RenderFrame();
    const char* keep = std::getenv("TOLPA_TEST_KEEP");
    const auto folder = keep ? std::filesystem::path(keep) : std::filesystem::temp_directory_path() / "tolpa-board-shots";
    EXPECT_TRUE(device->Screenshot(folder / name));
    return device->ReadPixels();
  }
  // Pixels within `half` of the node's screen point that pass the test.
  int CountAround(const Engine::Image& image, const Engine::Node& node, int half,
                  const std::function<bool(const Engine::Color&)>& test) const {
    const glm::vec3 screen = rig.camera->WorldToScreenPoint(node.Position());
    const int cx = static_cast<int>(screen.x), cy = image.Height() - static_cast<int>(screen.y);
    int count = 0;
    for (int y = cy - half; y <= cy + half; ++y) {
      for (int x = cx - half; x <= cx + half; ++x) count += test(image.At(x, y)) ? 1 : 0;
    }
    return count;
  }
  // The blocked piece with the longest way to its blocker (its crash lasts longest), not red or white.
  Arrow* LongestCrash() const {
    Arrow* best = nullptr;
    float longest = 0;
    for (const auto& entry : rig.loader->SpawnedArrows()) {
      Arrow* arrow = entry.Get();
      if (!arrow || arrow->ArrowColorIndex() == 0 || arrow->ArrowColorIndex() == 5) continue;
      const auto& data = *arrow->GetArrowData();
      const Engine::Ray ray(arrow->CellNodes()[0]->Position(), {static_cast<float>(data.Dx), 0, static_cast<float>(data.Dy)});
      const auto hit = Engine::Physics::Raycast(ray, 1000, 1 << Engine::LayerMask::ARROW);
      if (hit && hit->distance > longest) {
        longest = hit->distance;
        best = arrow;
      }
    }
    return best;
  }
  std::unique_ptr<Engine::RenderDevice> device;
};

TEST_F(BoardScreenshotTest, APackLevelAsBuiltShowsEveryCreatureInItsColourOnTheBackground) {
  Loader().LoadLevel(PACK_LEVEL, false);
  StepSeconds(3);  // the zoom has ended
  const Engine::Image image = Shoot("board_built.png");
  const Engine::Color background = Engine::Color::FromVec4(TolpaArrow::Theme::BACKGROUND.ToVec4());
  const Engine::Color corner = image.At(10, 10);
  EXPECT_NEAR(corner.r, background.r, 0.02f);
  EXPECT_NEAR(corner.g, background.g, 0.02f);
  EXPECT_NEAR(corner.b, background.b, 0.02f);
  const auto& database = TolpaArrow::Database::Instance();
  for (const auto& entry : Loader().SpawnedArrows()) {
    const Arrow& arrow = *entry;
    const Engine::Color colour = database.ColorMaterial(arrow.ArrowColorIndex())->GetColor();
    // The tube between the head and the next cell is in the piece's colour.
    EXPECT_GT(CountAround(image, *arrow.CellNodes()[1], 6, [&](const Engine::Color& c) { return SameColour(c, colour); }), 20)
        << arrow.GetNode()->Name();
  }
  // The board fills most of the screen's width, and stays inside it.
  int left = image.Width(), right = -1;
  for (int y = 0; y < image.Height(); y += 4) {
    for (int x = 0; x < image.Width(); ++x) {
      const Engine::Color c = image.At(x, y);
      if (std::abs(c.r - background.r) + std::abs(c.g - background.g) + std::abs(c.b - background.b) < 0.15f) continue;
      if (c.b > c.r && c.b > c.g && c.r < 0.2f) continue;  // the deep blue of the lower backdrop
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(right - left, image.Width() * 0.65f);
  EXPECT_GT(left, 0);
  EXPECT_LT(right, image.Width() - 1);
}

TEST_F(BoardScreenshotTest, TheSameLevelMidCrashShowsTheRedHighlight) {
  Loader().LoadLevel(PACK_LEVEL, false);
  StepSeconds(3);
  Arrow* arrow = LongestCrash();
  ASSERT_TRUE(arrow);
  const Engine::Image before = Shoot("board_before_crash.png");
  const auto reddish = [](const Engine::Color& c) { return Reddish(c); };
  const int redBefore = CountAround(before, *arrow->CellNodes()[1], 8, reddish);
  ASSERT_FALSE(arrow->Move());
  while (!arrow->IsBacktracking()) Step();
  // A frame of the back-up where the pulse is strong.
  const Engine::Color highlight = arrow->instancedMaterial->GetColor(TolpaArrow::TolpaBodyShader::COLOR_HIGHLIGHT);
  while (arrow->IsBacktracking() && TolpaArrow::TolpaBodyShader::HighlightStrength(highlight, 5, Engine::Time::GameTime()) < 0.45f) {
    Step();
  }
  ASSERT_TRUE(arrow->IsBacktracking());
  const Engine::Image during = Shoot("board_mid_crash.png");
  EXPECT_GT(CountAround(during, *arrow->CellNodes()[1], 8, reddish), redBefore + 40);
}

}  // namespace
}  // namespace GameplayTests
