// The loading scene as the offscreen device draws it at the desktop window's size: the splash with the
// wordmark and the mascot, then the loading view with its bar part way.
#include <gtest/gtest.h>

#include "Engine/UI/Image.h"
#include "LoadingTest.h"
#include "TolpaArrow/Settings/ScreenLook.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

using SettingsTests::ScreenLook;

class LoadingLookTest : public LoadingTests::LoadingTest, protected ScreenLook {
 protected:
  void SetUp() override {
    LoadingTest::SetUp();
    ASSERT_TRUE(Open());
    RegisterMainScene(1);
    Launch();
  }
  void TearDown() override {
    LoadingTest::TearDown();
    Close();
  }
};

bool Lime(const Engine::Color& c) { return c.g > 0.6f && c.r < 0.65f && c.b < 0.45f && c.g > c.r + 0.15f; }
bool Dark(const Engine::Color& c) { return c.r < 0.25f && c.g < 0.3f && c.b < 0.45f; }

TEST_F(LoadingLookTest, TheSplashShowsTheMascotOverTheWordmark) {
  RunTo(1.0);
  const Engine::Image shot = Shot("splash");
  EXPECT_GT(Share(shot, {0, 200}, 40, Lime), 0.5f) << "the mascot's green body in the middle";
  // The wordmark's letters in the piece colours: red, orange, yellow, green and blue along its row.
  const auto red = Near(Theme::PIECE_COLORS[0], 0.12f);
  EXPECT_GT(Share(shot, {-300, -330}, 30, red), 0.1f);
  EXPECT_GT(Share(shot, {0, -330}, 120, Lime), 0.02f);
  EXPECT_GT(Share(shot, {-480, 880}, 20, Near(Theme::BACKGROUND_LIGHT)), 0.95f)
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
  EXPECT_GT(Share(shot, {filledTo + 60, -470}, 6, Near(Theme::BACKGROUND_DEEP)),
            0.8f)
      << "the dark track beyond it";
  EXPECT_GT(Share(shot, {-378, -470}, 1, Near(Theme::PANEL, 0.1f)), 0.5f)
      << "the cream rim of the frame";
  EXPECT_GT(Share(shot, {0, -580}, 40, White), 0.05f) << "the percentage under the bar";
  EXPECT_GT(Share(shot, {0, 90}, 40, Lime), 0.4f) << "the mascot";
}

}  // namespace
}  // namespace TolpaArrow
