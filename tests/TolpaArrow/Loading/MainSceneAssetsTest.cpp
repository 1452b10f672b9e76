// The main scene's load steps: the level database, the sounds and every sprite folder, each loaded for the
// run, and the steps driving a background load's progress.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "Engine/UI/UiSystem.h"
#include "LoadingTest.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/LoadingSystem/MainSceneAssets.h"

namespace TolpaArrow {
namespace {

class MainSceneAssetsTest : public LoadingTests::LoadingTest {};

TEST_F(MainSceneAssetsTest, TheStepsLoadTheDatabaseTheSoundsAndEverySprite) {
  const auto steps = MainSceneAssets::LoadSteps();
  ASSERT_GE(steps.size(), 4u) << "the database, the sounds, the top sprites and at least one folder";
  for (const auto& step : steps) step();
  EXPECT_EQ(log.Count(Platform::LogKind::Error) + log.Count(Platform::LogKind::Exception), 0);
  // Every packaged sprite is in the UI's library now; the check reads them back without a miss.
  auto& sprites = Engine::UI::UiSystem::Get().Sprites();
  for (const char* name : {"splash/mascot", "ui/panel", "home_normal", "bg/pattern_tile", "icons/gear"}) {
    EXPECT_TRUE(sprites.Get(name)) << name;
  }
}

TEST_F(MainSceneAssetsTest, ASceneWithTheStepsLoadsOneStepAFrameToTheReadyPoint) {
  Engine::SceneDefinition main;
  main.name = "Main";
  main.build = [this] { ++activations; };
  MainSceneAssets::AddLoadSteps(main);
  const std::size_t count = main.loadSteps.size();
  Engine::SceneManager::RegisterScene(1, std::move(main));
  auto operation = Engine::SceneManager::LoadSceneAsync(1);
  operation->allowSceneActivation = false;
  Step();
  EXPECT_NEAR(operation->Progress(), 0.9f / count, 1e-5);
  StepFrames(static_cast<int>(count));
  EXPECT_NEAR(operation->Progress(), 0.9f, 1e-5);
  EXPECT_FALSE(operation->IsDone());
  operation->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(operation->IsDone());
  EXPECT_EQ(activations, 1);
}

TEST_F(MainSceneAssetsTest, AMissingAssetIsLoggedAndTheOtherStepsStillRun) {
  Platform::Resources::SetRoot(std::filesystem::temp_directory_path() / "tolpa-no-assets-here");
  Engine::SceneDefinition main;
  MainSceneAssets::AddLoadSteps(main);
  Engine::SceneManager::RegisterScene(1, std::move(main));
  auto operation = Engine::SceneManager::LoadSceneAsync(1);
  StepFrames(20);
  EXPECT_TRUE(operation->IsDone());
  EXPECT_GE(log.Count(Platform::LogKind::Exception), 1);
}

}  // namespace
}  // namespace TolpaArrow
