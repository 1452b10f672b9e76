// The menu as the offscreen device draws it at the desktop window's size: the home path with its nodes
// by difficulty, the current node marked, the play control, and the loading panel over it.
#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/MenuUI.h"
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/Theme.h"
#include "TolpaArrow/Runtime/UISystem/UIManager.h"
#include "TolpaArrow/Settings/ScreenLook.h"

namespace TolpaArrow {
namespace {

using SettingsTests::ScreenLook;

class HomeLookTest : public MenuTests::MenuTest, protected ScreenLook {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    ASSERT_TRUE(Open());
  }
  void TearDown() override {
    MenuTest::TearDown();
    Close();
  }
  void Build(int currentLevel) {
    Player().currentLevel = currentLevel;
    UIManager* panels = UIManager::Create(*canvas->GetNode());
    menu = MenuUI::Create(*canvas->GetNode(), panels->settingsPanelMenu.Get(), panels->rateUsPanel.Get());
    menu->GetNode()->SetSiblingIndex(0);
    loading = LoadingPanel::Create(*canvas->GetNode());
    menu->loadingPanel = loading;
  }

  MenuUI* menu = nullptr;
  LoadingPanel* loading = nullptr;
};

bool Blue(const Engine::Color& c) { return c.b > c.r + 0.3f && c.b > c.g + 0.1f; }
bool Orange(const Engine::Color& c) { return c.r > 0.85f && c.g > 0.45f && c.g < 0.8f && c.b < 0.35f; }
bool Green(const Engine::Color& c) { return c.g > c.r + 0.15f && c.g > c.b + 0.15f; }
bool Cream(const Engine::Color& c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.8f; }

// The path's nodes wind up the screen from the current one at (0, -400), 220 units apart, left and right by
// 210; the circles sit 16 below the nodes' centres. The level won last is at (-210, -600), the play control
// at (0, -800).
TEST_F(HomeLookTest, TheHomePathShowsTheLevelsAheadByDifficulty) {
  Build(5);  // levels 6 to 10: 7 and 10 hard by their presets
  Wait(1.0);
  const Engine::Image shot = Shot("home_path");
  EXPECT_GT(Share(shot, {-55, -416}, 5, Blue), 0.8f) << "level 6, the current one: a plain node";
  EXPECT_GT(Share(shot, {155, -196}, 5, Orange), 0.8f) << "level 7: hard";
  EXPECT_GT(Share(shot, {-55, 24}, 5, Blue), 0.8f) << "level 8";
  EXPECT_GT(Share(shot, {-265, 244}, 5, Blue), 0.8f) << "level 9";
  EXPECT_GT(Share(shot, {-55, 464}, 5, Orange), 0.8f) << "level 10: hard";
  EXPECT_GT(Share(shot, {270, -272}, 3, Cream), 0.8f) << "the hard node's name tag";
  EXPECT_LT(Share(shot, {60, -52}, 3, Cream), 0.1f) << "no tag under a plain node";
  EXPECT_GT(Share(shot, {0, -416}, 30, White), 0.1f) << "the current node's white number";
  EXPECT_GT(Share(shot, {-265, -600}, 5, Green), 0.8f) << "level 5, won";
  EXPECT_GT(Share(shot, {0, -870}, 6, Green), 0.8f) << "the play control";
  EXPECT_LT(Share(shot, {385, 893}, 2, Cream), 0.1f) << "no developer entries for players";
}

TEST_F(HomeLookTest, DeveloperModeShowsTheDeveloperEntries) {
  GameplayServices::SetDeveloperMode(true);
  Build(12);
  Wait(1.0);
  const Engine::Image shot = Shot("home_path_dev");
  EXPECT_GT(Share(shot, {385, 893}, 2, Cream), 0.8f) << "the file pick's button";
  EXPECT_GT(Share(shot, {-55, -416}, 5, Blue), 0.8f) << "level 13";
}

TEST_F(HomeLookTest, TheLoadingPanelCoversTheMenu) {
  Build(5);
  Wait(0.3);
  loading->ShowLoadingPanel();
  Wait(0.45);
  const Engine::Image shot = Shot("loading_panel");
  EXPECT_GT(Share(shot, {0, 60}, 20, Green), 0.6f) << "the mascot";
  EXPECT_GT(Share(shot, {0, -320}, 60, White), 0.05f) << "its caption";
  EXPECT_LT(Share(shot, {0, -870}, 6, Green), 0.05f) << "the play control is covered";
  EXPECT_LT(Share(shot, {155, -196}, 5, Orange), 0.05f) << "and the path";
}

}  // namespace
}  // namespace TolpaArrow
