// The settings and rate-us cards as the offscreen device draws them at the desktop window's size, over
// the menus' drifting backdrop.
#include <gtest/gtest.h>

#include "ScreenLook.h"
#include "SettingsTest.h"
#include "TolpaArrow/Runtime/UISystem/MoveUIBackground.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"

namespace TolpaArrow {
namespace {

class SettingsLookTest : public SettingsTests::SettingsTest, protected SettingsTests::ScreenLook {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    ASSERT_TRUE(Open());
    MoveUIBackground::CreateBackdrop(*canvas->GetNode());
    rateUs = RateUsPanel::Create(*canvas->GetNode());
    settings = SettingsPanel::Create(*canvas->GetNode(), rateUs);
  }
  void TearDown() override {
    SettingsTest::TearDown();
    Close();
  }
  // The colour over the backdrop under the panel's dimming scrim.
  static Theme::Rgba Dimmed(Theme::Rgba under) {
    const glm::vec4 mixed = glm::mix(under.ToVec4(), Theme::SCRIM.ToVec4(), Theme::SCRIM.a / 255.0f);
    return {static_cast<std::uint8_t>(mixed.r * 255), static_cast<std::uint8_t>(mixed.g * 255),
            static_cast<std::uint8_t>(mixed.b * 255)};
  }

  RateUsPanel* rateUs = nullptr;
  SettingsPanel* settings = nullptr;
};

bool Ink(const Engine::Color& c) { return c.r < 0.35f && c.g < 0.35f && c.b > 0.25f && c.b < 0.5f; }

TEST_F(SettingsLookTest, TheSettingsCardShowsItsSwitchesAndLinks) {
  Player().musicOn = false;
  settings->GetNode()->SetActive(true);
  StepSeconds(0.6);
  const Engine::Image shot = Shot("settings");
  // The card is centred 30 units low: its title at 535, the switch rows at 327, 175 and 23, rate us at -149,
  // support and community at -309 and the privacy link at -469.
  EXPECT_GT(Share(shot, {-395, 250}, 4, Near(Theme::PANEL)), 0.9f) << "the cream card";
  EXPECT_GT(Share(shot, {-500, 900}, 8, Near(Dimmed(Theme::BACKGROUND), 0.05f)), 0.5f) << "the dimmed game";
  EXPECT_GT(Share(shot, {-250, 515}, 6, [](const Engine::Color& c) { return c.b > c.r + 0.3f && c.b > c.g + 0.15f; }),
            0.9f)
      << "the blue title ribbon";
  EXPECT_GT(Share(shot, {0, 545}, 30, White), 0.15f) << "its title";
  EXPECT_GT(Share(shot, {-120, 327}, 20, Ink), 0.1f) << "the switch names";
  // The switches: on in green for sound and vibration, off in grey with a slash for music.
  constexpr float TOGGLE_X = 380 - 24 - 88;
  const auto green = Near(Theme::PRIMARY, 0.12f);
  EXPECT_GT(Share(shot, {TOGGLE_X - 40, 327}, 6, green), 0.3f) << "sound on";
  EXPECT_LT(Share(shot, {TOGGLE_X - 40, 175}, 6, green), 0.05f) << "music off";
  EXPECT_GT(Share(shot, {TOGGLE_X - 40, 23}, 6, green), 0.3f) << "vibration on";
  constexpr float GLYPH_X = -380 + 24 + 52;
  const auto red = Near(Theme::DANGER, 0.15f);
  EXPECT_GT(Share(shot, {GLYPH_X, 175}, 30, red), 0.05f) << "the slash over the music glyph";
  EXPECT_LT(Share(shot, {GLYPH_X, 327}, 30, red), 0.01f) << "none over the sound glyph";
  // The links: the gold rate-us button, blue support, green community, the light privacy button.
  EXPECT_GT(Share(shot, {-320, -160}, 6, Near(Theme::ACCENT, 0.1f)), 0.5f);
  EXPECT_GT(Share(shot, {-340, -320}, 6, Near(Theme::SECONDARY, 0.1f)), 0.5f);
  EXPECT_GT(Share(shot, {300, -330}, 6, Near(Theme::PRIMARY, 0.1f)), 0.5f);
  EXPECT_GT(Share(shot, {-320, -480}, 6, Near(Theme::PANEL, 0.08f)), 0.5f);
  EXPECT_GT(Share(shot, {0, -469}, 30, Ink), 0.05f) << "the privacy label in ink";
}

TEST_F(SettingsLookTest, TheRateUsCardShowsTheMascotAndFiveStars) {
  rateUs->OpenPanel();
  StepSeconds(0.6);
  rateUs->SetStarRating(4);
  const Engine::Image shot = Shot("rateus");
  EXPECT_GT(Share(shot, {-400, -100}, 4, Near(Theme::PANEL)), 0.9f) << "the cream card";
  // The card is centred 60 units low: the mascot above the ribbon at 190, the stars at -80, submit at -310.
  EXPECT_GT(Share(shot, {-290, 170}, 5, [](const Engine::Color& c) { return c.r > c.b + 0.3f && c.g > c.b + 0.1f; }),
            0.9f)
      << "the gold title ribbon";
  EXPECT_GT(Share(shot, {0, 330}, 20, [](const Engine::Color& c) { return c.g > 0.6f && c.r < 0.6f && c.b < 0.3f; }),
            0.3f)
      << "the green mascot";
  const auto gold = [](const Engine::Color& c) { return c.r > 0.9f && c.g > 0.65f && c.r > c.b + 0.3f; };
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(Share(shot, {(i - 2) * 144.0f, -90}, 8, gold), 0.4f) << "lit star " << i + 1;
  }
  EXPECT_LT(Share(shot, {2 * 144.0f, -90}, 8, gold), 0.05f) << "the fifth star is empty";
  EXPECT_GT(Share(shot, {-180, -310}, 6, Near(Theme::PRIMARY, 0.1f)), 0.5f) << "the green submit button";
}

}  // namespace
}  // namespace TolpaArrow
