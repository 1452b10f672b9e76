// The developer run over every level: its count and wrap, and on the stepped clock one level after another
// behind the loading panel, each auto-tested with its toast, until Escape goes back to the menu.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Input/Input.h"
#include "MenuTest.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/GameplayServices.h"
#include "TolpaArrow/Runtime/UISystem/LoadingPanel.h"
#include "TolpaArrow/Runtime/UISystem/Menu/DeveloperLevelRun.h"

namespace TolpaArrow {
namespace {

TEST(DeveloperLevelRunRules, TotalLevelsCountTheOnboardingAndTheFullSet) {
  EXPECT_EQ(DeveloperLevelRun::TotalLevels(nullptr), 0);
  Database database;
  EXPECT_EQ(DeveloperLevelRun::TotalLevels(&database), 0) << "no progression";
  auto& progression = database.levelProgressionConfig.emplace();
  EXPECT_EQ(DeveloperLevelRun::TotalLevels(&database), 0);
  progression.OnboardingLevels.resize(3);
  progression.Levels.resize(7);
  EXPECT_EQ(DeveloperLevelRun::TotalLevels(&database), 10);
}

TEST(DeveloperLevelRunRules, TheIndexWrapsIntoTheLevelsAndCountsOnWithoutAny) {
  struct Case {
    int index;
    int total;
    int wrapped;
  };
  const Case cases[] = {{0, 10, 0}, {9, 10, 9}, {10, 10, 0}, {23, 10, 3}, {-1, 10, 9}, {-21, 10, 9},
                        {0, 0, 0},  {57, 0, 57}, {-4, 0, -4}, {5, -3, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(DeveloperLevelRun::WrapIndex(c.index, c.total), c.wrapped) << c.index << " of " << c.total;
  }
}

struct Toasts final : IGameplayToast {
  std::vector<std::string> shown;
  void ShowToast(const std::string& text) override { shown.push_back(text); }
};

class DeveloperLevelRunTest : public MenuTests::MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    Corvane::Runtime::Utils::Random::InitState(11);
    toasts = std::make_shared<Toasts>();
    GameplayServices::SetToast(toasts);
    rig = BoardRig::Create();
    loading = LoadingPanel::Create(*canvas->GetNode());
  }
  Engine::Task<> Start(int startIndex) {
    DeveloperLevelRun::Screen screen;
    screen.loadingPanel = loading;
    screen.gameplayManager = rig.manager;
    screen.showGameplayUI = [this] { ++shows; };
    screen.exitToMenu = [this] { ++exits; };
    return DeveloperLevelRun::Run(startIndex, screen);
  }
  // Steps until the attempt is at a new level (or the time is up); answers its index, -1 for none.
  int NextLevel(double within = 2) {
    const LevelRuntimeData* before = rig.manager->GetLevelRuntimeData();
    const double end = Engine::Time::GameTimeAsDouble() + within;
    while (Engine::Time::GameTimeAsDouble() < end) {
      Step();
      const LevelRuntimeData* now = rig.manager->GetLevelRuntimeData();
      if (now && now != before) return now->levelIndex;
    }
    return -1;
  }

  // Steps until the loading panel has saved this often; answers the frames stepped.
  int StepUntilSaves(int saves) {
    int frames = 0;
    while (Saves() < saves && frames < 600) {
      Step();
      ++frames;
    }
    EXPECT_EQ(Saves(), saves);
    return frames;
  }

  std::shared_ptr<Toasts> toasts;
  BoardRig rig;
  LoadingPanel* loading = nullptr;
  int shows = 0;
  int exits = 0;
};

TEST_F(DeveloperLevelRunTest, LevelsFollowOneAnotherEachAutoTestedAndWrapAtTheEnd) {
  const int total = DeveloperLevelRun::TotalLevels(&Levels());
  ASSERT_GT(total, 2);
  Engine::Task<> run = Start(total - 2);
  EXPECT_EQ(Saves(), 1) << "the first level's loading panel opens at once";
  const double start = Engine::Time::GameTimeAsDouble();
  EXPECT_EQ(NextLevel(), total - 2);
  EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - start, 0.5, 2 * FRAME) << "behind the panel's wait";
  EXPECT_EQ(NextLevel(), total - 1);
  EXPECT_EQ(NextLevel(), 0) << "wrapped";
  // Each level's panel (0.5 s once hidden), then 0.2 s, the test, 0.2 s.
  EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - start, 0.5 + 2 * 0.9, 6 * FRAME);
  EXPECT_EQ(shows, 3);
  EXPECT_EQ(Saves(), 3);
  ASSERT_EQ(toasts->shown.size(), 2u);
  EXPECT_EQ(toasts->shown[0], "AutoTestLevel: Board cleared.");
  EXPECT_FALSE(run.IsDone());
}

// Escape is heard whenever it goes down: behind the loading panel, during the settling waits or the auto-test;
// the run then ends where the next level would start, and no level starts after it.
TEST_F(DeveloperLevelRunTest, AnEscapeAtAnyMomentEndsTheRunAtTheNextLevelBoundary) {
  for (const double pressedAfter : {0.05, 0.3, 0.6, 0.8}) {
    SCOPED_TRACE("Escape " + std::to_string(pressedAfter) + " s into the second level");
    const int before = Saves();
    Engine::Task<> run = Start(0);
    StepUntilSaves(before + 2);  // the second level's loading panel has opened
    const int saves = Saves();
    Wait(pressedAfter);
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Step();
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    EXPECT_EQ(exits, 0) << "not in the middle of a level";
    Wait(1.5);
    EXPECT_TRUE(run.IsDone());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(Saves(), saves) << "no level after the exit";
    EXPECT_EQ(rig.manager->GetLevelRuntimeData()->levelIndex, 1);
    exits = 0;
  }
}

TEST_F(DeveloperLevelRunTest, TheRunEndsQuietlyWhenItsPanelIsGone) {
  Engine::Task<> run = Start(0);
  ASSERT_EQ(NextLevel(), 0);
  Engine::DestroyImmediate(loading->GetNode());
  Wait(1);
  EXPECT_TRUE(run.IsDone());
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(log.Count(Platform::LogKind::Error), 0);
}

}  // namespace
}  // namespace TolpaArrow
