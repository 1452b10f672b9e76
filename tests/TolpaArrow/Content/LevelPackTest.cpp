// The shipped pack: every level the database can hand out parses, is clean, is named by its size, has its
// bucket's difficulty and can be cleared as stored and mirrored; the stored list passes the designers'
// checks, and the generator settings describe the shaped levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "Platform/Log.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"

namespace TolpaArrow {
namespace {

// The shared asset is loaded at the suite's first test and kept until another suite resets static state.
class LevelPackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);  // another suite may have reset it
    // A missing asset surfaces as an exception, which is turned into a failure naming the file. A
    // fatal failure in SetUp also keeps the test body from running with a null database.
    try {
      database = &Database::Instance();
    } catch (const std::runtime_error& missing) {
      FAIL() << "assets/settings/Database.json did not load: " << missing.what();
    }
  }

  // The pointer is not checked here. The shape test asserts it before its first use, and the other
  // tests rely on it being set.
  const LevelProgressionConfig& Config() const { return *database->levelProgressionConfig; }

  // Every index the database can hand out: onboarding, the distributed list once round, every override.
  std::vector<int> Indexes() const {
    std::vector<int> indexes;
    // Distributed levels follow the onboarding ones directly: with 10 onboarding levels, index 10
    // is the first distributed one.
    const int count = static_cast<int>(Config().OnboardingLevels.size() + database->difficultyDistributedLevels.size());
    for (int i = 0; i < count; ++i) indexes.push_back(i);
    for (const auto& entry : database->levelFileOverrides) indexes.push_back(entry.overrideIndex);
    return indexes;
  }

  // The bucket holding the file (regular or shaped), or none.
  const LevelBucket* BucketOf(const LevelFile& file) const {
    for (const auto& bucket : Config().LevelBuckets) {
      const auto holds = [&](const std::vector<LevelFile>& list) {
        return std::find(list.begin(), list.end(), file) != list.end();
      };
      // The first bucket that lists the file wins, in either of its lists. The result points into
      // the shared configuration and must not outlive it.
      if (holds(bucket.Levels) || holds(bucket.ShapedLevels)) return &bucket;
    }
    return nullptr;
  }

  const Database* database = nullptr;
  // As a member, the sink is new for each test, so the counts of zero errors and warnings speak
  // for that test alone.
  Platform::CaptureSink log;
};

TEST_F(LevelPackTest, TheDatabaseHasTheShapeThePackPromises) {
  ASSERT_TRUE(database->levelProgressionConfig);
  EXPECT_EQ(Config().OnboardingLevels.size(), 10u);
  EXPECT_GE(database->colorMaterials.size(), 6u);
  EXPECT_TRUE(database->levelFileOverrides.empty());
  EXPECT_EQ(Config().BucketCutoffs.size(), 3u);
  EXPECT_TRUE(std::is_sorted(Config().BucketCutoffs.begin(), Config().BucketCutoffs.end()));
  EXPECT_GE(Config().ShapedLevelFrequency, 1);
  std::set<LevelDifficulty> difficulties;
  for (const auto& bucket : Config().LevelBuckets) {
    difficulties.insert(bucket.Difficulty);
    EXPECT_GE(bucket.Levels.size(), 40u) << ToText(bucket.Difficulty);
    EXPECT_GE(bucket.ShapedLevels.size(), 6u) << ToText(bucket.Difficulty);
  }
  // The set folds duplicates together, so two buckets of one difficulty cannot stand in for a
  // missing one.
  EXPECT_EQ(difficulties.size(), 4u);
  ASSERT_TRUE(database->difficultyConfig);
  // The cast relies on the difficulties being numbered from 0 to the count less one, without gaps.
  for (int d = 0; d < LEVEL_DIFFICULTY_COUNT; ++d) {
    EXPECT_NE(database->difficultyConfig->GetConfigItem(static_cast<LevelDifficulty>(d)), nullptr);
  }
}

TEST_F(LevelPackTest, TheStoredDistributedListIsWhatPopulateComputes) {
  // The list is recomputed on a copy, so the stored one stays as it was for the comparison and for
  // later tests.
  Database fresh = *database;
  fresh.PopulateDifficultyDistributedLevels();
  // Order counts as well as content. Any change that alters what the computation gives needs the
  // stored list renewed with it, and the computation must give the same result each time.
  EXPECT_EQ(fresh.difficultyDistributedLevels, database->difficultyDistributedLevels);
  EXPECT_EQ(log.Count(Platform::LogKind::Error), 0);
}

TEST_F(LevelPackTest, TheStoredListPassesThePatternTestAndTheSmokeTest) {
  EXPECT_TRUE(database->TestDifficultyPatternMatch());
  EXPECT_TRUE(database->SmokeTestPatternMatch());
  database->RecordLogLevelAnalysis();
  // The analysis is judged by its log alone, so this text has to match the wording of its success
  // message.
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "=== ALL LEVELS FROM BUCKETS ARE IN DISTRIBUTED LIST ==="));
  EXPECT_EQ(log.Count(Platform::LogKind::Error), 0);
  EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0);
}

// Each shaped level was fitted to its configuration's mask: its pieces stay inside and fill most of it.
TEST_F(LevelPackTest, TheGeneratorSettingsDescribeEveryShapedLevel) {
  const auto settings = LevelGenConfig::LoadAsset();
  ASSERT_TRUE(settings);
  std::size_t shaped = 0;
  for (const auto& bucket : Config().LevelBuckets) {
    for (const LevelFile& file : bucket.ShapedLevels) {
      SCOPED_TRACE(file.Name());
      ++shaped;
      const auto text = file.Text();
      ASSERT_TRUE(text);
      const auto level = LevelDataParser::ParseLevelFromJson(*text);
      ASSERT_TRUE(level);
      // The shape is what follows the last triple underscore, and 3 skips the underscores
      // themselves: "a__8x10___heart" gives "heart".
      const std::string shape = file.Name().substr(file.Name().rfind("___") + 3);
      // A configuration is found by board size and shape name together. The texture is tested
      // before its name is read, since a configuration may have none.
      const auto config = std::find_if(settings->LevelConfigs.begin(), settings->LevelConfigs.end(), [&](const LevelConfig& c) {
        return c.BoardSize.width == level->XSize && c.BoardSize.height == level->YSize && c.ShapeTexture &&
               c.ShapeTexture->name == shape;
      });
      // Stops here when nothing matched, because the lines below dereference the result.
      ASSERT_NE(config, settings->LevelConfigs.end());
      ASSERT_TRUE(config->ShapeTexture->readable);
      const auto mask = config->GetLevelMask();
      std::size_t covered = 0;
      for (const ArrowData& arrow : level->Arrows) {
        for (int index : arrow.Indices) {
          // The mask has a flag per cell, under the same index the pieces use. An index outside
          // the board makes at() throw, which fails the test instead of reading past the end.
          EXPECT_TRUE(mask.at(static_cast<std::size_t>(index))) << "cell " << index;
          ++covered;
        }
      }
      // Whole-number form of "at least 90 percent": a mask of 50 open cells needs covered x 10 >=
      // 450, so 45 covered cells.
      EXPECT_GE(covered * 10, static_cast<std::size_t>(std::count(mask.begin(), mask.end(), true)) * 9);
    }
  }
  // Each shaped level has found a configuration by now; equal totals also expose a configuration
  // left without a level, provided no two levels share one.
  EXPECT_EQ(shaped, settings->LevelConfigs.size());
}

TEST_F(LevelPackTest, EveryLevelHandedOutIsAGoodLevel) {
  const int onboarding = static_cast<int>(Config().OnboardingLevels.size());
  for (int index : Indexes()) {
    SCOPED_TRACE("level index " + std::to_string(index));
    const auto file = database->GetLevel(index);
    ASSERT_TRUE(file);
    const auto level = LevelDataParser::ParseLevelFromTextAsset(&*file);
    ASSERT_TRUE(level) << file->Name();
    const LevelValidation check = LevelDataParser::Validate(*level);
    // Stricter than being playable: a level that passes with a warning is refused here too.
    EXPECT_TRUE(check.IsLevel() && check.warnings.empty()) << file->Name();

    int width = 0, height = 0;
    // The size starts at the first double underscore, so the part of the name before it must not
    // contain one.
    const auto open = file->Name().find("__");
    ASSERT_NE(open, std::string::npos) << file->Name();
    // "a__12x15___b" gives 12 and 15. The result counts converted numbers only, so 2 does not
    // prove that the closing underscores are there.
    ASSERT_EQ(std::sscanf(file->Name().c_str() + open, "__%dx%d___", &width, &height), 2) << file->Name();
    EXPECT_EQ(width, level->XSize) << file->Name();
    EXPECT_EQ(height, level->YSize) << file->Name();

    // Onboarding levels are picked by hand into their own list and need no bucket, so the
    // difficulty checks start after them.
    if (index >= onboarding) {
      const LevelBucket* bucket = BucketOf(*file);
      ASSERT_NE(bucket, nullptr) << file->Name();
      // Three answers have to agree: the database's lookup, the bucket that holds the file, and
      // the difficulty calculated from the level itself.
      EXPECT_EQ(database->GetDifficulty(&*file), bucket->Difficulty);
      EXPECT_EQ(level->CalculateDifficulty(), bucket->Difficulty) << file->Name();
    }
    EXPECT_TRUE(BoardSolver::Solve(*level).cleared) << file->Name();
    // The mirrored board is solved separately, so that a level handed out flipped is known to be
    // clearable too.
    EXPECT_TRUE(BoardSolver::Solve(LevelDataParser::FlipHorizontally(*level)).cleared) << file->Name() << " mirrored";
  }
  EXPECT_EQ(log.Count(Platform::LogKind::Error), 0);
  EXPECT_EQ(log.Count(Platform::LogKind::Warning), 0);
}

TEST_F(LevelPackTest, OnboardingStartsWithOneFreePieceAndShowsItsPresets) {
  const auto first = database->GetLevel(0);
  ASSERT_TRUE(first);
  const auto level = LevelDataParser::ParseLevelFromTextAsset(&*first);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->Arrows.size(), 1u);
  // With a single piece, one round means it can leave at the first pass.
  EXPECT_EQ(BoardSolver::Solve(*level).rounds, 1);
  for (const auto& preset : Config().OnboardingDifficulties) {
    // Presets count levels from 1 and the database from 0, so a preset for level 3 is looked up at
    // index 2.
    EXPECT_EQ(database->GetShownDifficulty(preset.Level - 1), preset.Difficulty);
  }
  // The first distributed level is shown with the presets' rule; it must not contradict its bucket.
  const int onboarding = static_cast<int>(Config().OnboardingLevels.size());
  const auto firstDistributed = database->GetLevel(onboarding);
  ASSERT_TRUE(firstDistributed);
  EXPECT_EQ(database->GetShownDifficulty(onboarding), database->GetDifficulty(&*firstDistributed));
}

TEST_F(LevelPackTest, HarderBucketsTakeMorePassesOnAverage) {
  std::map<LevelDifficulty, double> average;
  for (const auto& bucket : Config().LevelBuckets) {
    double rounds = 0;
    // Only the regular levels enter the average; shaped ones are left out.
    for (const auto& file : bucket.Levels) {
      const auto level = LevelDataParser::ParseLevelFromTextAsset(&file);
      ASSERT_TRUE(level);
      rounds += BoardSolver::Solve(*level).rounds;
    }
    // An empty bucket would divide zero by zero and give a value that fails each comparison below.
    // The shape test demands at least 40 levels in each bucket.
    average[bucket.Difficulty] = rounds / static_cast<double>(bucket.Levels.size());
  }
  // Reading a difficulty with no bucket would insert an average of 0, so these comparisons lean on
  // the shape test finding all four. Equal averages fail, as the order is strict.
  EXPECT_LT(average[LevelDifficulty::Normal], average[LevelDifficulty::Hard]);
  EXPECT_LT(average[LevelDifficulty::Hard], average[LevelDifficulty::SuperHard]);
  EXPECT_LT(average[LevelDifficulty::SuperHard], average[LevelDifficulty::Nightmare]);
}

}  // namespace
}  // namespace TolpaArrow
