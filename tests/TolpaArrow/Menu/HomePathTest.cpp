// The home path's levels: numbers from the current level on and the difficulty each node shows, by the
// onboarding presets up to their count and by the level file past it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/UISystem/Menu/HomeTab/HomePath.h"

namespace TolpaArrow {
namespace {

using D = LevelDifficulty;

std::vector<LevelFile> Files(const std::string& stem, int count) {
  std::vector<LevelFile> files;
  for (int i = 0; i < count; ++i) files.emplace_back(stem + std::to_string(i) + "__5x5___t");
  return files;
}

std::vector<int> Numbers(const std::vector<HomePathLevel>& levels) {
  std::vector<int> numbers;
  for (const auto& level : levels) numbers.push_back(level.number);
  return numbers;
}
std::vector<D> Looks(const std::vector<HomePathLevel>& levels) {
  std::vector<D> looks;
  for (const auto& level : levels) looks.push_back(level.difficulty);
  return looks;
}

class HomePathTest : public ::testing::Test {
 protected:
  HomePathTest() {
    auto& config = database.levelProgressionConfig.emplace();
    config.OnboardingLevels = Files("intro", 5);
    // Level numbers 5 and 6 are hard by their presets; every distributed file is super hard by its bucket.
    config.OnboardingDifficulties = {{5, D::Hard}, {6, D::Nightmare}, {7, D::Hard}};
    database.difficultyDistributedLevels = Files("dist", 20);
    config.LevelBuckets = {{D::SuperHard, 0, 0, database.difficultyDistributedLevels, {}}};
  }
  Database database;
};

TEST_F(HomePathTest, NodesCountOnFromTheCurrentLevel) {
  struct Case {
    int currentLevel;
    std::vector<int> numbers;
  };
  const std::vector<Case> cases = {{0, {1, 2, 3}}, {1, {2, 3, 4}}, {41, {42, 43, 44}}};
  for (const auto& c : cases) {
    const auto levels = HomePath::Levels(c.currentLevel, 3, &database);
    EXPECT_EQ(Numbers(levels), c.numbers) << c.currentLevel;
    EXPECT_EQ(levels.front().index, c.currentLevel);
  }
  EXPECT_TRUE(HomePath::Levels(3, 0, &database).empty());
}

TEST_F(HomePathTest, PresetsDecideUpToTheOnboardingCountAndTheLevelFilePastIt) {
  // With 5 onboarding levels at current level 4: index 4 and 5 (numbers 5 and 6) by the presets, index 6 by
  // its file, although a preset names number 7.
  EXPECT_EQ(Looks(HomePath::Levels(4, 3, &database)), (std::vector<D>{D::Hard, D::Nightmare, D::SuperHard}));
  EXPECT_EQ(Looks(HomePath::Levels(0, 4, &database)), (std::vector<D>(4, D::Normal))) << "no presets there";
}

TEST_F(HomePathTest, WithoutADatabaseEveryNodeLooksNormal) {
  const auto levels = HomePath::Levels(9, 2, nullptr);
  EXPECT_EQ(Numbers(levels), (std::vector<int>{10, 11}));
  EXPECT_EQ(Looks(levels), (std::vector<D>(2, D::Normal)));
}

}  // namespace
}  // namespace TolpaArrow
