// The in-level screen as the offscreen device draws it at the desktop window's size: a harder level in
// play with its hearts, difficulty chip and banner; the fail card; the success panel with its confetti;
// the ad-break overlay. Checked by colour regions; kept as PNGs under $TOLPA_TEST_KEEP when set.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "Engine/Render/RenderTestSupport.h"
#include "Engine/UI/Text.h"
#include "InLevelTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/DifficultBannerWarning.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"
#include "TolpaArrow/Settings/ScreenLook.h"

namespace {

using InLevelTests::InLevelTest;
using TolpaArrow::LevelDifficulty;
using TolpaArrow::Theme::Rgba;

class InLevelLookTest : public InLevelTest, protected SettingsTests::ScreenLook {
 protected:
  void SetUp() override {
    InLevelTest::SetUp();
    ASSERT_TRUE(ScreenLook::Open());
    Tunables().freeToPlayLevel.value = 0;  // the revive shows its ad badge
  }
  void TearDown() override {
    InLevelTest::TearDown();
    Close();
  }
  // The first level past the first two whose shown difficulty is Hard.
  static int FirstHardLevel() {
    const TolpaArrow::Database& database = TolpaArrow::Database::Instance();
    for (int index = 2; index < 200; ++index) {
      if (database.GetShownDifficulty(index) == LevelDifficulty::Hard) return index;
    }
    return -1;
  }
  // The colour's hue at any brightness from half of it (art drawn with shading).
  static SettingsTests::PixelTest Hue(Rgba target, float tolerance = 0.12f) {
    return [target, tolerance](const Engine::Color& c) {
      const glm::vec4 t = target.ToVec4();
      const float top = std::max({c.r, c.g, c.b}), targetTop = std::max({t.r, t.g, t.b});
      if (top < 0.5f * targetTop || top <= 0) return false;
      return std::abs(c.r / top - t.r / targetTop) < tolerance && std::abs(c.g / top - t.g / targetTop) < tolerance &&
             std::abs(c.b / top - t.b / targetTop) < tolerance;
    };
  }
};

TEST_F(InLevelLookTest, AHarderLevelInPlayShowsItsHeartsDifficultyAndBanner) {
  const int level = FirstHardLevel();
  ASSERT_GE(level, 0) << "the pack has a Hard level";
  InLevelTest::Open(level);
  StepSeconds(0.9);  // the banner's second blink is at its height
  ASSERT_TRUE(screen->difficultBannerWarning->GetNode()->ActiveSelf());
  const Engine::Image shot = Shot("inlevel_play");
  // The hearts at 640, the difficulty chip at 750 (its icon left of the label), the level's number at 840.
  EXPECT_GT(Share(shot, {0, 640}, 30, Hue(TolpaArrow::Theme::HEART)), 0.25f) << "the middle heart";
  EXPECT_GT(Share(shot, {-112, 640}, 30, Hue(TolpaArrow::Theme::HEART)), 0.25f) << "the left heart";
  EXPECT_GT(Share(shot, {36, 750}, 40, Hue(TolpaArrow::Theme::DifficultyColor(1))), 0.05f) << "the orange label";
  EXPECT_GT(Share(shot, {-150, 750}, 20, Hue(TolpaArrow::Theme::DifficultyColor(1))), 0.3f) << "the Hard icon";
  EXPECT_GT(Share(shot, {0, 430}, 20, Hue(TolpaArrow::Theme::DifficultyColor(1))), 0.2f) << "the orange banner";
  EXPECT_GT(Share(shot, {60, 440}, 60, White), 0.08f) << "its lettering";
  EXPECT_GT(Share(shot, {0, 840}, 40, White), 0.1f) << "the level's number";
}

// Pixels of the square of half-size `half` (reference units) around `at` that differ between two shots,
// counting only those that pass `where` in the first.
int Changed(const Engine::Image& a, const Engine::Image& b, glm::vec2 at, float half,
            const SettingsTests::PixelTest& where = [](const Engine::Color&) { return true; }) {
  const auto region = RenderTests::Around(a, SettingsTests::ScreenLook::At(at),
                                          static_cast<int>(half * SettingsTests::ScreenLook::SCALE));
  int changed = 0;
  for (int y = region.y0; y < region.y1; ++y) {
    for (int x = region.x0; x < region.x1; ++x) {
      const Engine::Color p = a.At(x, y), q = b.At(x, y);
      if (!where(p)) continue;
      changed += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 0.02f ? 1 : 0;
    }
  }
  return changed;
}

TEST_F(InLevelLookTest, TheIndicatorLinesRunUnderTheInLevelScreen) {
  // Level 12: a head on the board's middle column points up, so its line runs up the screen's middle,
  // under the level's number, the difficulty chip and the middle heart.
  InLevelTest::Open(11);
  StepSeconds(2.0);  // past the banner, the camera settled
  const Engine::Image off = Shot("inlevel_lines_off");
  screen->ToggleIndicatorLines();
  Step();
  const Engine::Image on = Shot("inlevel_lines");
  EXPECT_GT(Changed(off, on, {0, 915}, 40), 20) << "a line runs up the middle to the top of the screen";
  EXPECT_GT(Changed(off, on, {0, 690}, 20), 20) << "between the chip and the hearts";
  EXPECT_EQ(Changed(off, on, {0, 630}, 15), 0) << "but under the middle heart";
  EXPECT_EQ(Changed(off, on, {0, 750}, 34), 0) << "under the difficulty chip, an opaque pill";
  EXPECT_EQ(Changed(off, on, {0, 840}, 45, White), 0) << "and under the white letters of the level's number";
}

TEST_F(InLevelLookTest, TheFailCardOffersReviveRestartAndTheMenu) {
  InLevelTest::Open(3);
  StepSeconds(2.0);  // past the banner of a harder level
  Lose();
  StepSeconds(0.6);
  const Engine::Image shot = Shot("inlevel_fail");
  EXPECT_GT(Share(shot, {-300, 0}, 6, Near(TolpaArrow::Theme::PANEL)), 0.8f) << "the cream card";
  EXPECT_GT(Share(shot, {-200, 510}, 8, Hue(TolpaArrow::Theme::DANGER, 0.15f)), 0.6f) << "the red ribbon";
  // The card's face is centred 20 units low: its ribbon at 530, the broken heart at 290, the heart marks
  // at 20, revive at -140 and restart at -310.
  EXPECT_GT(Share(shot, {-300, -160}, 8, Hue(TolpaArrow::Theme::PRIMARY, 0.15f)), 0.5f) << "the green revive";
  EXPECT_GT(Share(shot, {-300, -330}, 8, Hue(TolpaArrow::Theme::SECONDARY, 0.15f)), 0.5f) << "the blue restart";
  EXPECT_GT(Share(shot, {0, 290}, 60, Hue(TolpaArrow::Theme::HEART, 0.2f)), 0.3f) << "the broken heart";
  EXPECT_GT(Share(shot, {0, 20}, 30, Hue(TolpaArrow::Theme::HEART, 0.2f)), 0.3f) << "the middle heart mark";
  EXPECT_GT(Share(shot, {300, -80}, 10, Hue(TolpaArrow::Theme::DANGER, 0.2f)), 0.3f) << "the revive's ad badge";
}

TEST_F(InLevelLookTest, TheSuccessPanelCelebratesWithConfetti) {
  InLevelTest::Open(3);
  StepSeconds(2.0);
  Win();
  StepSeconds(1.2);  // the confetti has fallen into view
  ASSERT_TRUE(Success().confettiEffect->ActiveInHierarchy());
  const Engine::Image shot = Shot("inlevel_success");
  EXPECT_GT(Share(shot, {0, 330}, 80, [](const Engine::Color& c) { return std::max({c.r, c.g, c.b}) > 0.7f; }), 0.15f)
      << "the bright headline";
  // Confetti in the celebration's colours anywhere over the upper screen.
  int coloured = 0;
  for (const Rgba colour : {TolpaArrow::Theme::PIECE_COLORS[0], TolpaArrow::Theme::PIECE_COLORS[3],
                            TolpaArrow::Theme::PIECE_COLORS[4], TolpaArrow::Theme::PIECE_COLORS[6]}) {
    coloured += Share(shot, {0, 500}, 500, Hue(colour, 0.1f)) > 0.001f ? 1 : 0;
  }
  EXPECT_GE(coloured, 3) << "pieces of several colours";
  EXPECT_GT(Share(shot, {0, -620}, 40, White), 0.04f) << "tap to continue";
}

TEST_F(InLevelLookTest, TheAdBreakDimsTheGameAndCountsDown) {
  InLevelTest::Open(3);
  StepSeconds(2.0);
  ads.interstitialReady = true;
  screen->adBreak->Show([] {}, "FA_END_LEVEL");
  StepSeconds(0.4);
  const Engine::Image shot = Shot("inlevel_adbreak");
  EXPECT_GT(Share(shot, {-180, 230}, 10, Near(TolpaArrow::Theme::PANEL, 0.1f)), 0.5f) << "the cream badge";
  // The ring's fill runs clockwise from the top: at 0.4 s into the break it still covers the right side.
  EXPECT_GT(Share(shot, {115, 0}, 5, Hue(TolpaArrow::Theme::ACCENT, 0.2f)), 0.25f) << "the countdown ring";
  EXPECT_EQ(screen->adBreak->countdownText->GetText(), "2");
  EXPECT_GT(Share(shot, {-480, -800}, 20, [](const Engine::Color& c) { return c.r < 0.12f && c.g < 0.14f && c.b < 0.22f; }),
            0.9f)
      << "the dimmed game";
}

}  // namespace
