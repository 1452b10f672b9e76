// The main scene around the in-level screen: a level with no pieces is passed over, in developer mode
// automatic play that clears the board wins it and the next level follows, each screen's gear opens its
// own settings card.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "Engine/UI/Button.h"
#include "InLevelTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/DeveloperAutoPlay.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/UISystem/Settings/SettingsPanel.h"
#include "TolpaArrow/Runtime/UISystem/UIManager.h"

namespace {

using InLevelTests::InLevelTest;

// Plays the built main scene on the fixture's stepped clock and reads the outcome from the
// player's current level, the attempt and which screen nodes are active. The database, tunables
// and developer switches are set before Open, because Open starts the level that they shape.
// Loading takes place behind a panel, so PassLoadingPanel has to run before the next level or the
// menu can be checked. Level indices count from 0, while log messages and labels count from 1.
class MainSceneTest : public InLevelTest {};

TEST_F(MainSceneTest, ALevelWithNoPiecesIsPassedOverToTheHomePath) {
  TolpaArrow::Database::Instance().difficultyDistributedLevels.clear();
  // Index 10 is passed over and the current level becomes 11, which is at or past this threshold
  // of 10, so the way on ends at the menu and not in another level.
  Tunables().noReturnToMenuLevel.value = 10;
  Open(10);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "GameplayUI: level 11 started with no pieces; moving on to the next level"));
  EXPECT_EQ(Player().currentLevel, 11);
  PassLoadingPanel();  // past the no-return level: back to the menu
  EXPECT_TRUE(menu->GetNode()->ActiveSelf());
  EXPECT_FALSE(screen->GetNode()->ActiveSelf());
}

TEST_F(MainSceneTest, InDeveloperModeAutomaticPlayThatClearsTheBoardWinsIt) {
  TolpaArrow::GameplayServices::SetDeveloperMode(true);
  Open();
  int completed = 0;
  // Declared after the counter and so destroyed before it: the callback holds a reference to the
  // counter.
  Engine::ScopedConnection link = manager->OnGameCompleted.Connect([&] { ++completed; });
  // The key stays down for one whole frame, so that the scene's update sees the press before the
  // release.
  Engine::Input::InjectKeyDown(Engine::KeyCode::Space);
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::Space);
  StepSeconds(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Success().GetNode()->ActiveSelf());
  // The current level already rose when the win was declared; this wait is for the panel to
  // continue by itself and start loading the next level.
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY);
  EXPECT_EQ(Player().currentLevel, 1);
  PassLoadingPanel();
  EXPECT_EQ(Attempt()->levelIndex, 1);
}

TEST_F(MainSceneTest, AutomaticPlayStartsByItselfOnTheFirstLevelsOfADeveloperRun) {
  TolpaArrow::GameplayServices::SetDeveloperMode(true);
  // One level means index 0 only, so index 1 must wait for the player.
  TolpaArrow::DeveloperAutoPlay::SetAutoPlayLevels(1);
  Open();
  int completed = 0;
  Engine::ScopedConnection link = manager->OnGameCompleted.Connect([&] { ++completed; });
  StepSeconds(TolpaArrow::DeveloperAutoPlay::START_DELAY + 1.5);
  EXPECT_EQ(completed, 1);
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY);
  PassLoadingPanel();
  ASSERT_EQ(Attempt()->levelIndex, 1);
  // The same wait that was enough to win index 0, so a count still at 1 shows that index 1 did not
  // start playing.
  StepSeconds(TolpaArrow::DeveloperAutoPlay::START_DELAY + 1.5);
  EXPECT_EQ(completed, 1) << "only the first level played itself";
}

TEST_F(MainSceneTest, EachScreensGearOpensItsOwnSettingsCard) {
  Open(3);
  auto* panels = Engine::FindFirstObjectOfType<TolpaArrow::UIManager>();
  ASSERT_NE(panels, nullptr);
  // Searched from the in-level root, because the menu has a node named "Settings" too.
  Engine::Node* inLevel = screen->GetNode()->Find("Settings");
  ASSERT_NE(inLevel, nullptr);
  inLevel->GetComponent<Engine::UI::Button>()->Press();
  EXPECT_TRUE(panels->settingsPanel->GetNode()->ActiveSelf());
  EXPECT_FALSE(panels->settingsPanelMenu->GetNode()->ActiveSelf());
  // Closed by hand, so that finding it inactive at the end shows the menu's gear did not open it.
  panels->settingsPanel->GetNode()->SetActive(false);

  screen->ExitToMenu();
  PassLoadingPanel();
  ASSERT_TRUE(menu->GetNode()->ActiveSelf());
  menu->GetNode()->Find("Settings")->GetComponent<Engine::UI::Button>()->Press();
  EXPECT_TRUE(panels->settingsPanelMenu->GetNode()->ActiveSelf());
  EXPECT_FALSE(panels->settingsPanel->GetNode()->ActiveSelf());
}

}  // namespace
