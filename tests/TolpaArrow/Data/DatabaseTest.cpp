// The level database: index mapping, overrides, difficulty of a file, the shown difficulty and Populate.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "EngineTest.h"
#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Reflection/TypeRegistry.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace TolpaArrow {
namespace {

using D = LevelDifficulty;
using Platform::LogKind;

// Constant answers for the two level switches, so a test can pin one combination without real
// settings behind it. Switches() wraps an instance in a shared pointer and hands it to the
// database.
class FixedSwitches : public ILevelSwitches {
 public:
  FixedSwitches(bool overrides, int handcrafted) : _overrides(overrides), _handcrafted(handcrafted) {}
  bool UseLevelOverrides() const override { return _overrides; }
  int HandcraftedLevelActive() const override { return _handcrafted; }

 private:
  bool _overrides;
  int _handcrafted;
};

// Makes count files numbered from 0: Files("n", 2) gives n0__5x5___t and n1__5x5___t. The size in
// the name stands for 25 cells, below the lowest cutoff used here with such files, so a difficulty
// other than Normal has to come from a bucket or a preset.
std::vector<LevelFile> Files(const std::string& stem, int count) {
  std::vector<LevelFile> files;
  for (int i = 0; i < count; ++i) files.emplace_back(stem + std::to_string(i) + "__5x5___t");
  return files;
}

// Ten onboarding files and fifty distributed ones, so index 10 is the first distributed level and
// index 60 the first one to wrap round.
class DatabaseTest : public ::testing::Test {
 protected:
  DatabaseTest() {
    database.levelProgressionConfig.emplace();
    config().OnboardingLevels = Files("intro", 10);
    database.difficultyDistributedLevels = Files("dist", 50);
  }
  // Dereferences the progression config, which is valid only because the constructor has emplaced
  // it. A Database built directly inside a test has none until the test adds it.
  LevelProgressionConfig& config() { return *database.levelProgressionConfig; }
  // Turns a missing level into the word none, so found and missing levels can be compared with the
  // same string check.
  std::string NameAt(int index) {
    const auto file = database.GetLevel(index);
    return file ? file->Name() : "none";
  }
  void Switches(bool overrides, int handcrafted) {
    database.SetLevelSwitches(std::make_shared<FixedSwitches>(overrides, handcrafted));
  }

  Database database;
  Platform::CaptureSink log;
};

// Past the onboarding levels the position is (index - 10) modulo 50: index 59 gives 49, index 60
// gives 0. An ordinary lookup must also leave the log empty.
TEST_F(DatabaseTest, OnboardingFirstThenTheDistributedListInACycle) {
  Switches(false, 0);
  EXPECT_EQ(NameAt(0), "intro0__5x5___t");
  EXPECT_EQ(NameAt(9), "intro9__5x5___t");
  EXPECT_EQ(NameAt(10), "dist0__5x5___t");
  EXPECT_EQ(NameAt(59), "dist49__5x5___t");
  EXPECT_EQ(NameAt(60), "dist0__5x5___t");
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(DatabaseTest, OverridesReplaceTheirIndexWhileSwitchedOn) {
  database.AddOverrideLevelFile(3, LevelFile("special__4x4___o"));
  database.AddOverrideLevelFile(12, LevelFile("late__4x4___o"));
  database.AddOverrideLevelFile(3, LevelFile("special2__4x4___o"));  // the same index is replaced, not added
  // Three calls leave two entries, since the second file for index 3 takes the place of the first.
  ASSERT_EQ(database.levelFileOverrides.size(), 2u);

  EXPECT_EQ(NameAt(3), "special2__4x4___o");  // the defaults: overrides on
  EXPECT_EQ(NameAt(4), "intro4__5x5___t");
  EXPECT_EQ(NameAt(12), "late__4x4___o");

  struct Case {
    bool overrides;
    int handcrafted;
    const char* atThree;
  };
  // Either switch is enough: with the first one off, a handcrafted value of 1 still applies the
  // overrides, while 0 and 2 lead back to the onboarding file.
  const Case cases[] = {{true, 0, "special2__4x4___o"},
                        {false, 1, "special2__4x4___o"},
                        {false, 2, "intro3__5x5___t"},
                        {false, 0, "intro3__5x5___t"}};
  for (const Case& c : cases) {
    Switches(c.overrides, c.handcrafted);
    EXPECT_EQ(NameAt(3), c.atThree) << c.overrides << " " << c.handcrafted;
  }
}

// An override entry decides its index even when its file is empty: the lookup yields nothing
// instead of falling through to intro3. Only with the overrides switched off does the onboarding
// file show again.
TEST_F(DatabaseTest, AnOverrideWithoutAFileYieldsNone) {
  database.levelFileOverrides.push_back({3, LevelFile()});
  EXPECT_EQ(NameAt(3), "none");
  Switches(false, 0);
  EXPECT_EQ(NameAt(3), "intro3__5x5___t");
}

// The empty list matters only to an index that needs it: 9 is still answered from the onboarding
// files, while 10 logs the error and yields nothing. Wrapping an index by a list size of zero
// would be a division by zero, so this case has to be caught first.
TEST_F(DatabaseTest, NoDistributedLevelsLogsAndYieldsNone) {
  database.difficultyDistributedLevels.clear();
  EXPECT_EQ(NameAt(9), "intro9__5x5___t");
  EXPECT_EQ(NameAt(10), "none");
  EXPECT_TRUE(log.Has(LogKind::Error,
                      "difficultyDistributedLevels is null or empty! Please populate it first using "
                      "PopulateDifficultyDistributedLevels()."));
}

TEST_F(DatabaseTest, ANegativeIndexLogsAndYieldsNone) {
  EXPECT_EQ(NameAt(-1), "none");
  EXPECT_TRUE(log.Has(LogKind::Error, "GetLevel: the level index -1 is negative"));
}

// The file is a shaped level of the Hard bucket and a regular level of the Normal one, so bucket
// order decides. By size it would be 20 x 20 = 400, past the last cutoff, so an answer of Hard
// also shows that buckets go before the size. A null file, or a database with no config, gives
// Normal.
TEST_F(DatabaseTest, DifficultyComesFromTheFirstBucketHoldingTheFile) {
  const LevelFile both("both__20x20___t");
  config().BucketCutoffs = {40, 80, 120};
  config().LevelBuckets = {{D::Hard, 0, 0, {LevelFile("a__2x2___t")}, {both}}, {D::Normal, 0, 0, {both}, {}}};
  EXPECT_EQ(database.GetDifficulty(&both), D::Hard);
  EXPECT_EQ(database.GetDifficulty(nullptr), D::Normal);
  Database bare;
  EXPECT_EQ(bare.GetDifficulty(&both), D::Normal);
}

// The difficulty is the number of cutoffs the cell count has reached. 12 x 8 = 96 reaches 40 and
// 80, two steps above Normal, hence SuperHard; 39 reaches none. The last case shows that blanks
// around the size are accepted.
TEST_F(DatabaseTest, DifficultyFromTheSizeInTheName) {
  config().BucketCutoffs = {40, 80, 120};
  struct Case {
    const char* name;
    D expected;
  };
  const Case cases[] = {{"lvl__12x8___a", D::SuperHard},  // 96
                        {"lvl__13x3___a", D::Normal},     // 39
                        {"lvl__8x5___a", D::Hard},        // 40: an equal cutoff is passed
                        {"lvl__17x7___a", D::SuperHard},  // 119
                        {"lvl__12x10___a", D::Nightmare}, // 120
                        {"lvl__ 12x8 ___a", D::SuperHard}};
  for (const Case& c : cases) {
    const LevelFile file(c.name, "not json");  // the text is never read
    EXPECT_EQ(database.GetDifficulty(&file), c.expected) << c.name;
  }
  // Reading the size from the name must be silent; a message here would mean that the JSON
  // fallback was tried.
  EXPECT_EQ(log.Total(), 0);
  // 100 cells reach all five cutoffs, but the result stops at Nightmare, the highest difficulty.
  // With no cutoffs at all there is nothing to reach and the result is Normal.
  config().BucketCutoffs = {1, 2, 3, 4, 5};
  const LevelFile big("lvl__10x10___a");
  EXPECT_EQ(database.GetDifficulty(&big), D::Nightmare);
  config().BucketCutoffs.clear();
  EXPECT_EQ(database.GetDifficulty(&big), D::Normal);
}

TEST_F(DatabaseTest, DifficultyFallsBackToTheJsonWhenTheNameHasNoSize) {
  config().BucketCutoffs = {40, 80, 120};
  // The capital X is not taken as a size separator, so the board size comes from the JSON: 12 x 8
  // = 96, SuperHard as before, but with a warning.
  const LevelFile upper("lvl__12X8___a", R"({"XSize":12,"YSize":8,"Arrows":[]})");
  EXPECT_EQ(database.GetDifficulty(&upper), D::SuperHard);
  EXPECT_TRUE(log.Has(LogKind::Warning,
                      "Failed to parse board size from filename lvl__12X8___a, attempting to parse JSON..."));

  log.Clear();
  // The JSON parses but holds a zero side, which is refused with an error of its own instead of
  // being counted as an area of 0.
  const LevelFile zero("nosize", R"({"XSize":0,"YSize":8})");
  EXPECT_EQ(database.GetDifficulty(&zero), D::Normal);
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to parse board size from JSON for nosize: Invalid XSize or YSize"));

  log.Clear();
  // Text that cannot be parsed at all gives a different message. The expected string ends at the
  // colon, which leaves the parser's own wording open.
  const LevelFile broken("broken", "{");
  EXPECT_EQ(database.GetDifficulty(&broken), D::Normal);
  EXPECT_TRUE(log.Has(LogKind::Error, "Failed to parse board size from both filename and JSON for broken: "));
}

// Presets are keyed by level number, which is the index plus one: index 2 looks up number 3, and
// index 10 looks up number 11.
TEST_F(DatabaseTest, ShownDifficultyUsesPresetsUpToTheOnboardingCount) {
  config().BucketCutoffs = {40, 80, 120};
  config().OnboardingDifficulties = {{3, D::Hard}, {11, D::Nightmare}};
  // The bucket holds the whole distributed list, so SuperHard can come only from here: by their
  // names these files have 25 cells and would be Normal. Index 10 already maps to dist0, yet its
  // preset goes before this bucket.
  config().LevelBuckets = {{D::SuperHard, 0, 0, database.difficultyDistributedLevels, {}}};
  EXPECT_EQ(database.GetShownDifficulty(2), D::Hard);        // level number 3
  EXPECT_EQ(database.GetShownDifficulty(0), D::Normal);      // no preset
  EXPECT_EQ(database.GetShownDifficulty(10), D::Nightmare);  // index = onboarding count: still the presets
  EXPECT_EQ(database.GetShownDifficulty(11), D::SuperHard);  // past it: the level file's bucket

  // A file passed in replaces the one found by index. It is in no bucket, so its size decides: 12
  // x 12 = 144 is past 120. The record below does the same with its own sides, 8 x 5 = 40, which
  // just reaches Hard.
  const LevelFile attempt("picked__12x12___p");
  EXPECT_EQ(database.GetShownDifficulty(11, &attempt), D::Nightmare);
  LevelData record;
  record.XSize = 8;
  record.YSize = 5;
  EXPECT_EQ(database.GetShownDifficulty(11, nullptr, &record), D::Hard);
}

// Populate on small fixtures.
class PopulateTest : public ::testing::Test {
 protected:
  PopulateTest() { database.levelProgressionConfig.emplace(); }
  LevelProgressionConfig& config() { return *database.levelProgressionConfig; }
  // The populated list as plain names in list order, so a test can compare the complete sequence
  // at once.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& file : database.difficultyDistributedLevels) names.push_back(file.Name());
    return names;
  }
  Database database;
  Platform::CaptureSink log;
};

// The inputs are checked in a fixed order: config, pattern, buckets, then usable buckets. The test
// supplies one more input before each call, so each call gets exactly one check further.
TEST_F(PopulateTest, StopsWithAnErrorWhenItHasNothingToWorkOn) {
  Database none;
  // The old entry shows that the stored list is emptied even when the run then stops for want of a
  // config.
  none.difficultyDistributedLevels = {LevelFile("old")};
  none.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(none.difficultyDistributedLevels.empty());
  EXPECT_TRUE(log.Has(LogKind::Error, "LevelProgressionConfig is null!"));

  database.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(log.Has(LogKind::Error, "DifficultyPattern is null or empty!"));
  config().DifficultyPattern = {{D::Normal, D::Normal}};
  database.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(log.Has(LogKind::Error, "LevelBuckets is null or empty!"));
  // A bucket holding only shaped levels does not count as valid; regular levels are what the
  // computation runs on.
  config().LevelBuckets = {{D::Normal, 0, 0, {}, Files("s", 2)}};
  database.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(log.Has(LogKind::Error, "No valid buckets found!"));
  EXPECT_FALSE(log.Has(LogKind::Info, "Populated"));
}

// Trace: the first step gives n0, the second h0, the first again n1, and the second finds Hard
// used up and takes n2. Both buckets have then run out at least once, which ends the list at four
// levels.
TEST_F(PopulateTest, FollowsThePatternAndRefillsAPairThatRanOut) {
  config().DifficultyPattern = {{D::Normal, D::Normal}, {D::Normal, D::Hard}};
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 3), {}}, {D::Hard, 0, 0, Files("h", 1), {}}};
  config().ShapedLevelFrequency = 0;
  database.PopulateDifficultyDistributedLevels();
  // Hard runs out after one level; its steps then fall back to Normal until the list is complete.
  EXPECT_EQ(Names(), (std::vector<std::string>{"n0__5x5___t", "h0__5x5___t", "n1__5x5___t", "n2__5x5___t"}));
  EXPECT_TRUE(log.Has(LogKind::Info,
                      "Populated difficultyDistributedLevels with 4 levels. All buckets exhausted at least once: Hard, Normal"));
}

// The steps alternate between Hard only and Normal only. The third position needs Hard again,
// whose single level is spent, so the bucket restarts and h0 appears twice. The list ends with n1,
// when Normal has run out too.
TEST_F(PopulateTest, RefillLineWhenBothBucketsOfAStepAreUsedUp) {
  config().DifficultyPattern = {{D::Hard, D::Hard}, {D::Normal, D::Normal}};
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 2), {}}, {D::Hard, 0, 0, Files("h", 1), {}}};
  database.PopulateDifficultyDistributedLevels();
  EXPECT_EQ(Names(), (std::vector<std::string>{"h0__5x5___t", "n0__5x5___t", "h0__5x5___t", "n1__5x5___t"}));
  EXPECT_TRUE(log.Has(LogKind::Info, "Refilled regular buckets: Hard and Hard reset to index 0"));
}

// With a frequency of 2 the shaped level follows n0 and n1. n3 completes the second pair but also
// uses up the regular bucket, so the list ends before another shaped level is due.
TEST_F(PopulateTest, InsertsAShapedLevelAfterEveryFRegularOnes) {
  config().DifficultyPattern = {{D::Normal, D::Normal}};
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 4), Files("s", 1)}};
  config().ShapedLevelFrequency = 2;
  database.PopulateDifficultyDistributedLevels();
  EXPECT_EQ(Names(), (std::vector<std::string>{"n0__5x5___t", "n1__5x5___t", "s0__5x5___t", "n2__5x5___t", "n3__5x5___t"}));

  // After the shaped list runs out on both sides it starts again from its first level.
  config().ShapedLevelFrequency = 1;
  // A second run builds the list anew instead of appending to it. Min and Max are the same bucket
  // here, so its one shaped level restarts at once and s0 follows n0, n1 and n2. n3 ends the list
  // as before.
  database.PopulateDifficultyDistributedLevels();
  EXPECT_EQ(Names(), (std::vector<std::string>{"n0__5x5___t", "s0__5x5___t", "n1__5x5___t", "s0__5x5___t",
                                               "n2__5x5___t", "s0__5x5___t", "n3__5x5___t"}));
  EXPECT_TRUE(log.Has(LogKind::Info, "Refilled shaped buckets: Normal and Normal reset to index 0 (immediate refill)"));
}

// Zero and negative frequencies both switch shaped levels off, although the bucket offers two of
// them. Only the five regular levels are placed.
TEST_F(PopulateTest, FrequencyBelowOneNeverInsertsShapedLevels) {
  for (int frequency : {0, -3}) {
    config().DifficultyPattern = {{D::Normal, D::Normal}};
    config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 5), Files("s", 2)}};
    config().ShapedLevelFrequency = frequency;
    database.PopulateDifficultyDistributedLevels();
    EXPECT_EQ(database.difficultyDistributedLevels.size(), 5u);
    for (const auto& name : Names()) EXPECT_EQ(name[0], 'n');
  }
}

// A frequency of 1 asks for a shaped level after each regular one, but neither bucket of the step
// has any. The request is then served from the regular levels, so the list holds the four of them
// once each and no slot is lost.
TEST_F(PopulateTest, ShapedRequestWithoutShapedLevelsFallsBackToRegular) {
  config().DifficultyPattern = {{D::Normal, D::Hard}};
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 2), {}}, {D::Hard, 0, 0, Files("h", 2), {}}};
  config().ShapedLevelFrequency = 1;
  database.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(log.Has(LogKind::Error,
                      "FALLBACK #1: Neither Max=Hard nor Min=Normal has shaped levels. MaxHasShaped=False, MinHasShaped=False"));
  EXPECT_TRUE(log.Has(LogKind::Warning,
                      "Shaped level requested but not available in Max=Hard or Min=Normal buckets. Using regular level instead."));
  EXPECT_EQ(Names(), (std::vector<std::string>{"h0__5x5___t", "n0__5x5___t", "n1__5x5___t", "h1__5x5___t"}));
}

TEST_F(PopulateTest, AShapedRequestWhoseOnlyShapedSideRanOutTakesARegularLevel) {
  // t0 fills the first shaped slot and is Hard's only shaped level. The next request comes after
  // h1, and as Normal has no shaped levels, the shaped list is not restarted: n0 takes the slot at
  // position 3. A restart needs shaped levels on both sides of the step, as when Min and Max name
  // the same bucket.
  config().DifficultyPattern = {{D::Normal, D::Hard}};
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 2), {}}, {D::Hard, 0, 0, Files("h", 2), Files("t", 1)}};
  config().ShapedLevelFrequency = 1;
  database.PopulateDifficultyDistributedLevels();
  EXPECT_EQ(Names(), (std::vector<std::string>{"h0__5x5___t", "t0__5x5___t", "h1__5x5___t", "n0__5x5___t", "n1__5x5___t"}));
  EXPECT_TRUE(log.Has(LogKind::Info,
                      "FALLBACK #3: Only Max=Hard has shaped levels and it's exhausted. MaxHasShaped=True, MaxExhausted=True, "
                      "MaxIndex=1, MinHasShaped=False"));
  EXPECT_TRUE(log.Has(LogKind::Warning,
                      "Shaped level requested but only one bucket has shaped levels and it's exhausted. Falling back to regular."));
  // The replay expects the regular level; the smoke test, which excuses only steps without shaped levels, does not.
  log.Clear();
  EXPECT_TRUE(database.TestDifficultyPatternMatch());
  EXPECT_FALSE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, "✗ Level 3: n0__5x5___t - a regular level where a shaped one is expected"));
}

TEST_F(PopulateTest, AStepWhoseBucketsAreMissingEndsTheInnerLoop) {
  config().DifficultyPattern = {{D::Normal, D::Normal}, {D::SuperHard, D::Hard}};
  // No step names Nightmare, so m0 is never used and the computation cannot finish on its own.
  // Without this bucket the list would be complete after n0, before the step with missing buckets
  // is reached.
  config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 1), {}}, {D::Nightmare, 0, 0, Files("m", 1), {}}};
  database.PopulateDifficultyDistributedLevels();
  EXPECT_TRUE(log.Has(LogKind::Error, "INNER LOOP INFINITE LOOP DETECTED: Exceeded 10000 iterations in inner loop!"));
  // Pattern entries are written Min first, then Max, so {SuperHard, Hard} is reported as Max=Hard,
  // Min=SuperHard. The pair is taken as given, not put in order.
  EXPECT_TRUE(log.Has(LogKind::Error, "Pattern: Max=Hard, Min=SuperHard"));
  EXPECT_TRUE(log.Has(LogKind::Error,
                      "CRITICAL: Failed to add level after inner loop! Breaking outer loop to prevent infinite loop."));
  // Giving up keeps what was already placed.
  EXPECT_EQ(Names(), (std::vector<std::string>{"n0__5x5___t"}));
}

TEST_F(PopulateTest, TheAssetRoundTripsThroughItsJson) {
  config().DifficultyPattern = {{D::Normal, D::Hard}};
  config().BucketCutoffs = {64, 110, 160};
  config().LevelBuckets = {{D::Hard, 64, 109, Files("h", 2), Files("s", 1)}};
  database.colorMaterials = {"#FF0000", "#00FF00"};
  database.levelFileOverrides = {{4, LevelFile("o__3x3___x")}};
  // The comparison is between two JSON texts, so the types need no equality operator. A field set
  // above that was lost or changed in reading would make the second text differ.
  const auto text = Platform::Json::ToJson(database, Platform::Json::Flavour::FieldBased, 2);
  std::string error;
  const auto back = Database::FromJson(text, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(Platform::Json::ToJson(*back, Platform::Json::Flavour::FieldBased, 2), text);
  // A difficulty number outside the enum makes the whole read fail with an error text, instead of
  // storing an invalid value.
  EXPECT_FALSE(Database::FromJson(R"({"levelProgressionConfig":{"LevelBuckets":[{"Difficulty":7}]}})", &error));
  EXPECT_NE(error.find("difficulty out of range"), std::string::npos);
}

// The authoring checks of a stored list.
class PatternCheckTest : public PopulateTest {
 protected:
  // Even positions are Normal only, odd ones Normal to Hard. A frequency of 2 makes every third
  // position a shaped slot: 2, 5, 8 and so on. Position 5 is odd and takes Hard's t0; position 8
  // is even and takes Normal's s0.
  PatternCheckTest() {
    config().DifficultyPattern = {{D::Normal, D::Normal}, {D::Normal, D::Hard}};
    config().LevelBuckets = {{D::Normal, 0, 0, Files("n", 5), Files("s", 1)}, {D::Hard, 0, 0, Files("h", 2), Files("t", 1)}};
    config().ShapedLevelFrequency = 2;
  }
  std::vector<LevelFile>& List() { return database.difficultyDistributedLevels; }
  // Position of the first entry with this name. An absent name gives the list's size, which is not
  // a valid subscript, so callers ask only for levels that Populate is known to place.
  std::size_t Index(const std::string& name) {
    const auto names = Names();
    return static_cast<std::size_t>(std::find(names.begin(), names.end(), name) - names.begin());
  }
};

TEST_F(PatternCheckTest, AComputedListPassesBothTestsLevelByLevel) {
  database.PopulateDifficultyDistributedLevels();
  const std::size_t size = List().size();
  // The checks below name level 8, so a shorter list would make them meaningless.
  ASSERT_GT(size, 8u);
  // Populate writes messages of its own; without this they would enter the counts of the checks
  // that follow.
  log.Clear();
  EXPECT_TRUE(database.TestDifficultyPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Info, Platform::Format("Testing {0} levels against DifficultyPattern... (ShapedLevelFrequency: 2)", size)));
  EXPECT_EQ(log.Count(LogKind::Info, "✓ Level "), static_cast<int>(size));
  EXPECT_TRUE(log.Has(LogKind::Info, "✓ Level 0: n0__5x5___t - Normal (Regular) as expected (Max=Normal, Min=Normal)"));
  EXPECT_TRUE(log.Has(LogKind::Info, "✓ Level 5: t0__5x5___t - Hard (Shaped) as expected (Max=Hard, Min=Normal)"));
  EXPECT_TRUE(log.Has(LogKind::Info, "✓ Level 8: s0__5x5___t - Normal (Shaped) as expected (Max=Normal, Min=Normal)"))
      << "Normal's one shaped level again once both sides of its step have run out";
  EXPECT_TRUE(log.Has(LogKind::Info, Platform::Format("✓ TEST PASSED: All {0} levels match the DifficultyPattern!", size)));
  EXPECT_TRUE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Info, Platform::Format("✓ SMOKE TEST PASSED: All {0} levels match the DifficultyPattern and ShapedPattern!", size)));
  EXPECT_EQ(log.Count(LogKind::Error), 0);
  EXPECT_EQ(log.Count(LogKind::Warning), 0);
}

TEST_F(PatternCheckTest, SwappedLevelsFailTheReplayButOnlyAStepsWrongDifficultyFailsTheSmokeTest) {
  database.PopulateDifficultyDistributedLevels();
  // h0 stands at a Normal-or-Hard step and n1 at a Normal-only step: swapped, both are out of place for the
  // replay, and h0 at the Normal-only step is the smoke test's only complaint.
  const std::size_t h0 = Index("h0__5x5___t"), n1 = Index("n1__5x5___t");
  // The scenario rests on n1 standing at an even, Normal-only position. If the computation ever
  // placed it elsewhere, the swap would no longer produce one smoke test failure against two in
  // the replay.
  ASSERT_EQ(config().DifficultyPattern[n1 % 2].Max, D::Normal);
  std::swap(List()[h0], List()[n1]);
  log.Clear();
  EXPECT_FALSE(database.TestDifficultyPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format("✗ Level {0}: h0__5x5___t - expected Normal (Regular), found Hard (Regular)", n1)));
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format("✗ TEST FAILED: 2 out of {0} levels do not match the DifficultyPattern!", List().size())));
  EXPECT_FALSE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format(
      "✗ Level {0}: h0__5x5___t - Hard is neither the step's Max nor its Min (Max=Normal, Min=Normal)", n1)));
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format("✗ SMOKE TEST FAILED: 1 out of {0} levels do not match the patterns!", List().size())));
}

// Four positions are wrong: the empty slot 1, the stray file at 3, and the two swapped neighbours.
// The swap counts twice because it leaves a regular level in the shaped slot and a shaped one in
// the regular slot after it.
TEST_F(PatternCheckTest, EmptySlotsUnknownLevelsAndMisplacedShapedLevelsAreCounted) {
  database.PopulateDifficultyDistributedLevels();
  const std::size_t size = List().size();
  List()[1] = LevelFile();
  List()[3] = LevelFile("stray__5x5___t");
  const std::size_t t0 = Index("t0__5x5___t");
  std::swap(List()[t0], List()[t0 + 1]);  // the shaped level one step late
  log.Clear();
  EXPECT_FALSE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, "Level at index 1 is null!"));
  EXPECT_TRUE(log.Has(LogKind::Error, "✗ Level 3: stray__5x5___t - it is in no bucket"));
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format("✗ Level {0}: ", t0) + List()[t0].Name() +
                                          " - a regular level where a shaped one is expected"));
  EXPECT_TRUE(log.Has(LogKind::Error, Platform::Format("✗ SMOKE TEST FAILED: 4 out of {0} levels", size)));
  EXPECT_FALSE(database.TestDifficultyPatternMatch());
  // The replay also names the level it had expected here, and calls the difficulty of a file in no
  // bucket Unknown.
  EXPECT_TRUE(log.Has(LogKind::Error, "✗ Level 3: stray__5x5___t - expected Hard (Regular), found Unknown (Max=Hard, Min=Normal)"));
}

TEST_F(PatternCheckTest, TheSmokeTestAcceptsRegularLevelsInShapedSlotsWhenTheStepHasNoShapedLevels) {
  for (auto& bucket : config().LevelBuckets) bucket.ShapedLevels.clear();
  database.PopulateDifficultyDistributedLevels();
  // Filling shaped slots from regular levels makes Populate log fallback errors, which have to go
  // before errors are counted as zero.
  log.Clear();
  EXPECT_TRUE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(database.TestDifficultyPatternMatch());
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

// The replay compares the levels that are stored, and those all match, so the test still passes.
// The missing last level is reported only as a warning.
TEST_F(PatternCheckTest, AListThatStopsShortIsToldApart) {
  database.PopulateDifficultyDistributedLevels();
  const std::size_t size = List().size();
  List().pop_back();
  log.Clear();
  EXPECT_TRUE(database.TestDifficultyPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Warning, Platform::Format(
      "The computation makes {0} levels from these buckets; the list holds {1}. Populate it again.", size, size - 1)));
}

// Each of the three entry points logs the same error for an empty list. Later calls have a list
// but lack the pattern or the config. The last line shows that the analysis stopped before writing
// even its heading.
TEST_F(PatternCheckTest, TheChecksNeedAStoredListAndTheComputationsInputs) {
  EXPECT_FALSE(database.TestDifficultyPatternMatch());
  EXPECT_FALSE(database.SmokeTestPatternMatch());
  database.RecordLogLevelAnalysis();
  EXPECT_EQ(log.Count(LogKind::Error, "difficultyDistributedLevels is null or empty! Please populate it first."), 3);
  config().DifficultyPattern.clear();
  List() = Files("n", 2);
  EXPECT_FALSE(database.SmokeTestPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, "DifficultyPattern is null or empty!"));
  Database none;
  none.difficultyDistributedLevels = Files("n", 2);
  EXPECT_FALSE(none.TestDifficultyPatternMatch());
  EXPECT_TRUE(log.Has(LogKind::Error, "LevelProgressionConfig is null!"));
  EXPECT_FALSE(log.Has(LogKind::Info, "=== LEVEL ANALYSIS RECORD LOG ==="));
}

TEST_F(PopulateTest, TheAnalysisRecordsCountsNightmareStepsRepeatsAndLeftOutLevels) {
  config().DifficultyPattern = {{D::Normal, D::Normal}, {D::Hard, D::Nightmare}};
  config().LevelBuckets = {{D::Normal, 0, 0, {LevelFile("n0"), LevelFile("n1")}, {LevelFile("s0")}},
                           {D::Hard, 0, 0, {LevelFile("h0")}, {}},
                           {D::Nightmare, 0, 0, {LevelFile("m0")}, {}},
                           {D::SuperHard, 0, 0, {}, {}}};
  // Odd positions fall on the step naming Nightmare, so 1 and 3 count. s0 stands at 0 and 3, which
  // puts one of two shaped positions on a Nightmare step: 50.00%. The buckets hold five levels, of
  // which h0 and n1 are not in the list.
  database.difficultyDistributedLevels = {LevelFile("s0"), LevelFile("m0"), LevelFile("n0"), LevelFile("s0"), LevelFile("m0")};
  database.RecordLogLevelAnalysis();
  // The order of the lines is part of the check. s0 and m0 both appear twice and s0 leads, as it
  // does in the list; h0 is reported before n1, although the Normal bucket comes first.
  const std::vector<std::string> expected{
      "=== LEVEL ANALYSIS RECORD LOG ===",
      "Levels in the distributed list: 5",
      "Distinct levels in the list: 3",
      "Levels in buckets: 5",
      "Bucket levels missing from the list: 2",
      "=== NIGHTMARE & SHAPED ANALYSIS ===",
      "Positions whose pattern step names Nightmare: 2: 1, 3",
      "Positions of shaped levels: 2: 0, 3",
      "Shaped levels on Nightmare positions: 1: 3",
      "Share of shaped levels on Nightmare positions: 50.00%",
      "=== MOST APPEARED LEVELS ===",
      "1. s0 - Appeared 2 times - Source: Normal (Shaped)",
      "2. m0 - Appeared 2 times - Source: Nightmare (Regular)",
      "3. n0 - Appeared 1 times - Source: Normal (Regular)",
      "=== LEVELS NOT IN DISTRIBUTED LIST (2 levels) ===",
      "- h0 - Source: Hard (Regular)",
      "- n1 - Source: Normal (Regular)",
      "=== END OF LEVEL ANALYSIS ==="};
  std::vector<std::string> written;
  for (const auto& line : log.Lines()) written.push_back(line.message);
  EXPECT_EQ(written, expected);
  EXPECT_EQ(log.Count(LogKind::Warning), 3) << "the left-out levels are warnings";

  // All five bucket levels are present now, and the single shaped level stands at position 4, on
  // the Normal-only step, so the share falls to zero.
  database.difficultyDistributedLevels = {LevelFile("n0"), LevelFile("m0"), LevelFile("n1"), LevelFile("h0"), LevelFile("s0")};
  log.Clear();
  database.RecordLogLevelAnalysis();
  EXPECT_TRUE(log.Has(LogKind::Info, "=== ALL LEVELS FROM BUCKETS ARE IN DISTRIBUTED LIST ==="));
  EXPECT_TRUE(log.Has(LogKind::Info, "Share of shaped levels on Nightmare positions: 0.00%"));
  EXPECT_EQ(log.Count(LogKind::Warning), 0);
}

// The shared asset: found by its bare class name under the packaged settings, a hard failure while missing.
class DatabaseAssetTest : public TestSupport::EngineTest {
 protected:
  // The settings folder is created but left empty, so a test starts without the asset and decides
  // itself when to write it. Resources must point at the temporary folder before the first lookup.
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets / "settings");
    Platform::Resources::SetRoot(assets.Path());
  }
  void WriteAsset(std::string_view json) { StorageTests::WriteBytes(assets / "settings" / "Database.json", json); }
  // Returns the exception's text, so a test can compare the whole message and not only that
  // something was thrown.
  static std::string FailureOfInstance() {
    try {
      Database::Instance();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no failure";
  }
  // A record with sides but no arrows, enough for a difficulty that depends on the cell count.
  static LevelData Board(int width, int height) {
    LevelData level;
    level.XSize = width;
    level.YSize = height;
    return level;
  }
  StorageTests::TempFolder assets;
};

// With a single onboarding level, index 1 is dist0 and index 2 is dist1. There are no buckets, so
// difficulties come from the size in the name.
constexpr const char* SMALL_DATABASE = R"({
  "_about": "test",
  "levelProgressionConfig": {"OnboardingLevels": ["intro__5x5___t"], "BucketCutoffs": [40, 80, 120]},
  "difficultyDistributedLevels": ["dist0__12x8___t", "dist1__5x5___t"]
})";

// A failed lookup is not remembered: once the asset is written, Instance() finds it, and from then
// on returns the same object.
TEST_F(DatabaseAssetTest, AMissingAssetFailsNamingTheFullNameUntilItAppears) {
  EXPECT_EQ(FailureOfInstance(), "Scriptable setting for TolpaArrow.Database must be create before use!");
  EXPECT_FALSE(Database::IsExist());
  WriteAsset(SMALL_DATABASE);
  EXPECT_TRUE(Database::IsExist());
  const Database& database = Database::Instance();
  EXPECT_EQ(&Database::Instance(), &database);
  ASSERT_TRUE(database.GetLevel(2));
  EXPECT_EQ(database.GetLevel(2)->Name(), "dist1__5x5___t");
  // Held in a variable because GetDifficulty takes a pointer, which must not outlive the level it
  // points to.
  const auto first = database.GetLevel(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(database.GetDifficulty(&*first), D::SuperHard);  // 12 x 8 from the name
}

// An asset that exists but cannot be read ends in the same exception as a missing one; only the
// logged error tells the two apart.
TEST_F(DatabaseAssetTest, ABrokenAssetIsLoggedAndFailsAsMissing) {
  WriteAsset(R"({"levelProgressionConfig": {"LevelBuckets": [{"Difficulty": 9}]}})");
  EXPECT_EQ(FailureOfInstance(), "Scriptable setting for TolpaArrow.Database must be create before use!");
  EXPECT_TRUE(log.Has(LogKind::Error, "Settings asset Database is unreadable"));
}

// The cell counts are 36, 40, 100 and 400 against cutoffs of 40, 80 and 120, so each board reaches
// one difficulty more than the one before it.
TEST_F(DatabaseAssetTest, ARecordsOwnDifficultyReadsTheSharedCutoffs) {
  WriteAsset(SMALL_DATABASE);
  EXPECT_EQ(Board(6, 6).CalculateDifficulty(), D::Normal);
  EXPECT_EQ(Board(8, 5).CalculateDifficulty(), D::Hard);
  EXPECT_EQ(Board(10, 10).CalculateDifficulty(), D::SuperHard);
  EXPECT_EQ(Board(20, 20).CalculateDifficulty(), D::Nightmare);
  EXPECT_EQ(log.Total(), 0);
}

// 400 cells would be Nightmare with cutoffs to compare against. Without the asset the failure is
// logged and does not escape as an exception; with an asset that has no progression config the
// answer is Normal as well.
TEST_F(DatabaseAssetTest, ARecordsOwnDifficultyWithoutTheAssetIsNormalAndLogged) {
  EXPECT_EQ(Board(20, 20).CalculateDifficulty(), D::Normal);
  EXPECT_TRUE(log.Has(LogKind::Error, "Scriptable setting for TolpaArrow.Database must be create before use!"));
  WriteAsset(R"({"_about": "no progression config"})");
  EXPECT_EQ(Board(20, 20).CalculateDifficulty(), D::Normal);
}

// The type is looked up by its full name, while its bare name is the one the asset file carries.
TEST_F(DatabaseAssetTest, TheModuleRegistersTheDatabase) {
  RegisterTolpaArrowTypes();
  const auto* info = Platform::Reflection::TypeRegistry::FindByFullName("TolpaArrow.Database");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->bareName, "Database");
  EXPECT_TRUE(info->IsCreatable());
}

}  // namespace
}  // namespace TolpaArrow
