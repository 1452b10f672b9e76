// Automatic play of developer runs: it starts by itself a second after each of the run's first levels
// loads, a board it clears is won once, and nothing of it happens outside developer mode.
#include <gtest/gtest.h>

#include "Engine/Input/Input.h"
#include "GameplayTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/DeveloperAutoPlay.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"

namespace {

using TolpaArrow::DeveloperAutoPlay;
using TolpaArrow::GameplayServices;

// Runs the automatic player on the shared gameplay rig and counts the wins the manager announces.
// SetUp adds the component, hands it the manager and steps one frame so that it starts before any
// level loads. Tests then set developer mode and the number of automatic levels, load a level
// through Play, and let time pass.
class DeveloperAutoPlayTest : public GameplayTests::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    rig.manager->GetNode()->AddComponent<DeveloperAutoPlay>()->gameplayManager = rig.manager;
    completedLink = rig.manager->OnGameCompleted.Connect([this] { ++completed; });
    Step();  // it starts
  }
  void Play(int levelIndex) {
    rig.manager->LoadLevel(levelIndex, levelIndex, false);
    Step();
  }

  int completed = 0;
  Engine::ScopedConnection completedLink;
};

TEST_F(DeveloperAutoPlayTest, ItPlaysItselfOnTheRunsFirstLevelsAndWinsEach) {
  GameplayServices::SetDeveloperMode(true);
  DeveloperAutoPlay::SetAutoPlayLevels(2);
  Play(0);
  // Play has already stepped one frame, so this stops a little short of the full second.
  StepSeconds(0.9);
  EXPECT_EQ(completed, 0) << "a second after the load";
  StepSeconds(6);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(rig.puzzlePlayer->IsPuzzleActive) << "the won level takes no more taps";
  Play(1);
  StepSeconds(8);
  EXPECT_EQ(completed, 2);
  // Each of the two loads used up one automatic level, so the third load below finds none left.
  EXPECT_EQ(DeveloperAutoPlay::AutoPlayLevelsLeft(), 0);
  Play(2);
  StepSeconds(8);
  EXPECT_EQ(completed, 2) << "only the first two";
}

TEST_F(DeveloperAutoPlayTest, ABoardClearedBySpaceIsWonOnce) {
  GameplayServices::SetDeveloperMode(true);
  Play(0);
  // No automatic levels are requested here, so the key is what starts the clearing. It is held
  // across a frame so that the press is seen.
  Engine::Input::InjectKeyDown(Engine::KeyCode::Space);
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::Space);
  StepSeconds(6);
  EXPECT_EQ(completed, 1);
}

TEST_F(DeveloperAutoPlayTest, PlayersGetNoneOfIt) {
  DeveloperAutoPlay::SetAutoPlayLevels(2);
  Play(0);
  StepSeconds(6);
  EXPECT_EQ(completed, 0);
  // Clearing the board directly skips the wait and the level count, leaving only the question of
  // whether the clear is reported as a win.
  Loader().AutoPlayLevel();
  StepSeconds(6);
  EXPECT_EQ(completed, 0) << "a clear by automatic play is no win for players";
  // Outside developer mode a load does not even use up an automatic level.
  EXPECT_EQ(DeveloperAutoPlay::AutoPlayLevelsLeft(), 2);
}

}  // namespace
