// The scaffold's main scene around the in-level screen: a level with no pieces is passed over, and in
// developer mode automatic play that clears the board wins it and the next level follows.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "InLevelTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldAutoPlay.h"

namespace {

using InLevelTests::InLevelTest;

class ScaffoldSceneTest : public InLevelTest {};

TEST_F(ScaffoldSceneTest, ALevelWithNoPiecesIsPassedOver) {
  TolpaArrow::Database::Instance().difficultyDistributedLevels.clear();
  Open(10);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "GameplayUI: level 11 started with no pieces; moving on to the next level"));
  EXPECT_EQ(Player().currentLevel, 11);
  PassLoadingPanel();  // past the no-return level: the menu first, which starts the new current level
  PassLoadingPanel();
  EXPECT_EQ(Player().currentLevel, 12) << "and the next";
}

TEST_F(ScaffoldSceneTest, InDeveloperModeAutomaticPlayThatClearsTheBoardWinsIt) {
  TolpaArrow::GameplayServices::SetDeveloperMode(true);
  Open();
  int completed = 0;
  auto link = manager->OnGameCompleted.Connect([&] { ++completed; });
  Engine::Input::InjectKeyDown(Engine::KeyCode::Space);
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::Space);
  StepSeconds(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Success().GetNode()->ActiveSelf());
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY);
  EXPECT_EQ(Player().currentLevel, 1);
  PassLoadingPanel();
  EXPECT_EQ(Attempt()->levelIndex, 1);
  link.Disconnect();
}

TEST_F(ScaffoldSceneTest, AutomaticPlayStartsByItselfOnTheFirstLevelsOfADeveloperRun) {
  TolpaArrow::GameplayServices::SetDeveloperMode(true);
  TolpaArrow::ScaffoldAutoPlay::SetAutoPlayLevels(1);
  Open();
  int completed = 0;
  auto link = manager->OnGameCompleted.Connect([&] { ++completed; });
  StepSeconds(TolpaArrow::ScaffoldAutoPlay::AUTO_PLAY_DELAY + 1.5);
  EXPECT_EQ(completed, 1);
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY);
  PassLoadingPanel();
  ASSERT_EQ(Attempt()->levelIndex, 1);
  StepSeconds(TolpaArrow::ScaffoldAutoPlay::AUTO_PLAY_DELAY + 1.5);
  EXPECT_EQ(completed, 1) << "only the first level played itself";
  link.Disconnect();
}

}  // namespace
