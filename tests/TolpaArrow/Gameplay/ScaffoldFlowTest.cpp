// The scaffold's main scene: it plays the current level, moves on after a win (saving the new current
// level), plays a lost level again, skips a level with no pieces, and counts automatic play's clear as a
// win in developer mode. Goes with TolpaArrow/Runtime/Scaffold/ when the screens take over.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayElements/Arrow.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelLoader.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldFlow.h"
#include "TolpaArrow/Runtime/Scaffold/ScaffoldScene.h"

namespace {

using TolpaArrow::Database;
using TolpaArrow::GameplayManager;

class ScaffoldFlowTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Corvane::Runtime::Utils::Random::InitState(3);
  }
  void Open() {
    TolpaArrow::ScaffoldScene::Register();
    World().LoadScene(TolpaArrow::ScaffoldScene::BUILD_INDEX);
    manager = Engine::FindFirstObjectOfType<GameplayManager>();
    ASSERT_TRUE(manager);
    Step();  // the flow starts and plays the current level
  }
  int Level() const { return manager->GetLevelRuntimeData()->GetCurrentLevel(); }
  int CurrentLevel() const { return Database::Instance().playerData().currentLevel; }
  // Taps every piece the board lets go of until none is left.
  void TapEverything() {
    auto* camera = Engine::Camera::Main();
    for (int round = 0; round < 50 && manager->levelLoader->GetFirstMovableArrow(); ++round) {
      const auto* arrow = manager->levelLoader->GetFirstMovableArrow();
      const glm::vec2 at(camera->WorldToScreenPoint(arrow->CellNodes()[0]->Position()));
      Engine::Input::InjectPointerDown(at);
      Step();
      Engine::Input::InjectPointerUp(at);
      Step();
    }
  }
  GameplayManager* manager = nullptr;
};

TEST_F(ScaffoldFlowTest, ItPlaysTheCurrentLevelAndMovesOnAfterAWin) {
  Open();
  EXPECT_EQ(Level(), 1);
  EXPECT_TRUE(manager->puzzlePlayer->IsPuzzleActive);
  StepSeconds(3);  // the zoom has ended
  TapEverything();
  StepSeconds(1.2);  // the completion
  EXPECT_EQ(CurrentLevel(), 1);
  EXPECT_EQ(Level(), 1) << "the next level waits for the pause";
  StepSeconds(1.6);
  EXPECT_EQ(Level(), 2);
}

TEST_F(ScaffoldFlowTest, ALostLevelIsPlayedAgain) {
  Database::Instance().playerData().currentLevel = 4;  // where only one piece is free
  Open();
  ASSERT_EQ(Level(), 5);
  int crashes = 0;
  for (const auto& entry : manager->levelLoader->SpawnedArrows()) {
    if (crashes < 3 && entry && !entry->CanMoveSafely()) {
      manager->puzzlePlayer->OnArrowCrashed.Invoke(entry.Get());
      ++crashes;
    }
  }
  ASSERT_EQ(manager->GetLevelRuntimeData()->CurrentHeart(), 0);
  const auto* lost = manager->GetLevelRuntimeData();
  StepSeconds(1.6);
  EXPECT_NE(manager->GetLevelRuntimeData(), lost);
  EXPECT_EQ(Level(), 5);
  EXPECT_EQ(manager->GetLevelRuntimeData()->CurrentHeart(), 3);
  EXPECT_EQ(CurrentLevel(), 4);
}

TEST_F(ScaffoldFlowTest, ALevelWithNoPiecesIsSkipped) {
  Database::Instance().difficultyDistributedLevels.clear();
  Database::Instance().playerData().currentLevel = 10;
  Open();
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "ScaffoldFlow: level 11 started with no pieces; moving on to the next level"));
  EXPECT_EQ(CurrentLevel(), 11);
  StepSeconds(1.6);
  EXPECT_EQ(CurrentLevel(), 12) << "and the next";
}

TEST_F(ScaffoldFlowTest, InDeveloperModeAutomaticPlayThatClearsTheBoardWinsIt) {
  TolpaArrow::GameplayServices::SetDeveloperMode(true);
  Open();
  int completed = 0;
  auto link = manager->OnGameCompleted.Connect([&] { ++completed; });
  Engine::Input::InjectKeyDown(Engine::KeyCode::Space);
  Step();
  Engine::Input::InjectKeyUp(Engine::KeyCode::Space);
  StepSeconds(0.5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(CurrentLevel(), 1);
  StepSeconds(1.6);
  EXPECT_EQ(Level(), 2);
  link.Disconnect();
}

}  // namespace
