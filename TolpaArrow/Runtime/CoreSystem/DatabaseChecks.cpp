// The level database's authoring checks of the stored distributed list: the pattern test, the smoke test
// and the analysis record. Results go to the log only.
#include <algorithm>
#include <map>
#include <set>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/CoreSystem/DifficultyDistribution.h"

namespace TolpaArrow {

using Platform::Format;
using Platform::Log;

namespace {

// The bucket a stored level belongs to.
struct Membership {
  // No value means the file is in no bucket; shaped then stays false and carries no meaning, so
  // test this field first.
  std::optional<LevelDifficulty> difficulty;
  bool shaped = false;
};

// Regular lists first, as a level's source is named; with `shapedFirst` the shaped ones (a file may be in both).
Membership Classify(const LevelFile& file, const BucketMap& buckets, bool shapedFirst = false) {
  // Both look-ups are made before choosing, because one file may be in two buckets. A file in
  // Normal's regular list and Nightmare's shaped list comes out as Normal and regular by default,
  // but as Nightmare and shaped with shapedFirst.
  const auto regular = Database::GetLevelDifficultyFromBucket(&file, buckets);
  const auto shaped = Database::GetShapedLevelDifficultyFromBucket(&file, buckets);
  if (shapedFirst && shaped) return {shaped, true};
  if (regular) return {regular, false};
  if (shaped) return {shaped, true};
  return {};
}

std::string Kind(bool shaped) { return shaped ? "Shaped" : "Regular"; }

std::string Source(const Membership& m) { return m.difficulty ? ToText(*m.difficulty) + " (" + Kind(m.shaped) + ")" : "Unknown"; }

std::string StepText(const DifficultyRange& step) { return Format("Max={0}, Min={1}", ToText(step.Max), ToText(step.Min)); }

bool HasShaped(const BucketMap& buckets, LevelDifficulty difficulty) {
  // Find gives null for a difficulty that has no bucket, which counts here as having no shaped
  // levels.
  const LevelBucket* bucket = DifficultyDistribution::Find(buckets, difficulty);
  return bucket && !bucket->ShapedLevels.empty();
}

std::string Joined(const std::vector<std::size_t>& positions) {
  std::string text;
  // The separator is left out while the text is still empty, so 3, 7 and 12 give "3, 7, 12".
  for (std::size_t p : positions) text += (text.empty() ? "" : ", ") + std::to_string(p);
  return text.empty() ? "none" : text;
}

}  // namespace

// The gate of all three checks: after a true answer they dereference levelProgressionConfig and
// divide by the size of its pattern without looking again, so a new check has to pass through here
// first.
bool Database::CheckStoredList() const {
  if (!CheckAuthoringInputs()) return false;
  if (difficultyDistributedLevels.empty()) {
    Log::Error("difficultyDistributedLevels is null or empty! Please populate it first.");
    return false;
  }
  return true;
}

// Runs a silent DifficultyDistribution beside the stored list, one Next() per slot, and compares
// the difficulty and kind it picks with the bucket the stored file is in. File names are not
// compared, so two levels of the same bucket list may change places and the test still passes.
bool Database::TestDifficultyPatternMatch() const {
  if (!CheckStoredList()) return false;
  const LevelProgressionConfig& config = *levelProgressionConfig;
  const auto& list = difficultyDistributedLevels;
  Log::Info(Format("Testing {0} levels against DifficultyPattern... (ShapedLevelFrequency: {1})", list.size(),
                   config.ShapedLevelFrequency));
  // Two views of the same buckets: `drawn` is what the replay picks from and leaves out buckets
  // without regular levels, while `all` keeps them, so that a stored level from such a bucket is
  // still named by its source.
  const BucketMap all = DifficultyDistribution::AllBuckets(config.LevelBuckets);
  const BucketMap drawn = DifficultyDistribution::ComputationBuckets(config.LevelBuckets);
  DifficultyDistribution replay(drawn, config.DifficultyPattern, config.ShapedLevelFrequency, false);
  // With no buckets AllExhausted() is true at once. Ending the replay here keeps Next() from being
  // called and keeps computedLength unset, so every present level is reported as not expected.
  bool replayEnded = drawn.empty();
  std::optional<std::size_t> computedLength;  // where the computation ends its list
  int mismatches = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    // Asked before the pick of slot i, when i levels have been drawn. If the buckets hold 3
    // regular levels in all and no shaped ones, they are exhausted after slot 2, and the length is
    // set to 3 at i = 3. The replay still goes on, so the rest of a longer list is compared too.
    if (!computedLength && !replayEnded && replay.AllExhausted()) computedLength = i;
    std::optional<DistributionPick> expected;
    if (!replayEnded) expected = replay.Next();
    if (!expected) replayEnded = true;
    const LevelFile& file = list[i];
    // Handled after Next(), so an empty slot still uses up its pattern step and the slots behind
    // it stay in line with the replay.
    if (!file.IsPresent()) {
      Log::Error(Format("Level at index {0} is null!", i));
      ++mismatches;
      continue;
    }
    if (!expected) {
      Log::Error(Format("✗ Level {0}: {1} - no level is expected here: the pattern's buckets have none left to give", i,
                        file.Name()));
      ++mismatches;
      continue;
    }
    // The expected kind decides for a file that is in both a regular and a shaped list, so such a
    // file can satisfy either kind of slot.
    const Membership found = Classify(file, all, expected->shaped);
    const std::string wanted = ToText(expected->difficulty) + " (" + Kind(expected->shaped) + ")";
    if (found.difficulty == expected->difficulty && found.shaped == expected->shaped) {
      Log::Info(Format("✓ Level {0}: {1} - {2} as expected ({3})", i, file.Name(), wanted, StepText(expected->step)));
    } else {
      Log::Error(Format("✗ Level {0}: {1} - expected {2}, found {3} ({4})", i, file.Name(), wanted, Source(found),
                        StepText(expected->step)));
      ++mismatches;
    }
  }
  if (!computedLength && !replayEnded) {
    // Run the computation on to where it would end, to tell a list that stops short.
    constexpr long LIMIT = 1000000;
    // Counts on from the levels already replayed, one for each further pick. A bucket whose
    // difficulty no pattern step names never becomes exhausted; LIMIT then ends the run, the
    // length stays unknown and no warning is given.
    std::size_t length = list.size();
    while (!replay.AllExhausted() && replay.Position() < LIMIT && replay.Next()) ++length;
    if (replay.AllExhausted()) computedLength = length;
  }
  // A different length is a warning and does not touch the verdict: a list of 40 matching levels
  // passes even if the computation would make 60.
  if (computedLength && *computedLength != list.size()) {
    Log::Warning(Format("The computation makes {0} levels from these buckets; the list holds {1}. Populate it again.",
                        *computedLength, list.size()));
  }
  if (mismatches == 0) {
    Log::Info(Format("✓ TEST PASSED: All {0} levels match the DifficultyPattern!", list.size()));
    return true;
  }
  Log::Error(Format("✗ TEST FAILED: {0} out of {1} levels do not match the DifficultyPattern!", mismatches, list.size()));
  return false;
}

// Needs no replay: it rebuilds the shaped rhythm from the kinds of the levels actually stored, so
// it does not notice a Min level taken while Max still had some.
bool Database::SmokeTestPatternMatch() const {
  if (!CheckStoredList()) return false;
  const LevelProgressionConfig& config = *levelProgressionConfig;
  const auto& list = difficultyDistributedLevels;
  const int frequency = config.ShapedLevelFrequency;
  Log::Info(Format("Smoke Test: Checking {0} levels against DifficultyPattern and ShapedPattern... (ShapedLevelFrequency: {1})",
                   list.size(), frequency));
  const BucketMap all = DifficultyDistribution::AllBuckets(config.LevelBuckets);
  // These two mirror _regularLevelsAdded and _shapedLevelUsedThisPeriod in DifficultyDistribution;
  // a change to the rhythm there has to be made here as well.
  int regularLevels = 0;
  bool shapedUsedThisPeriod = false;
  int mismatches = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const LevelFile& file = list[i];
    const DifficultyRange& step = config.DifficultyPattern[i % config.DifficultyPattern.size()];
    // With frequency 3, slots 0 to 2 are regular, slot 3 is shaped, slots 4 to 6 are regular and
    // slot 7 is shaped. The flag stops slot 4 from being shaped too, as the count is still 3
    // there. A frequency below 1 turns shaped slots off and keeps the modulo from dividing by
    // zero.
    const bool shapedExpected = frequency >= 1 && regularLevels >= 1 && regularLevels % frequency == 0 && !shapedUsedThisPeriod;
    const Membership found = file.IsPresent() ? Classify(file, all, shapedExpected) : Membership{};
    // An empty slot or a level in no bucket is taken for what the slot expects, so the count goes on for the rest.
    const bool shaped = found.difficulty ? found.shaped : shapedExpected;
    // The count follows what was found, not what was expected. A regular level in a shaped slot
    // takes the count from 3 to 4, so the next shaped slot comes after the sixth regular level.
    if (shaped) {
      shapedUsedThisPeriod = true;
    } else {
      ++regularLevels;
      shapedUsedThisPeriod = false;
    }
    if (!file.IsPresent()) {
      Log::Error(Format("Level at index {0} is null!", i));
      ++mismatches;
      continue;
    }
    // All problems of one level go into a single line and count as one mismatch, so the final
    // figure is a number of levels.
    std::vector<std::string> problems;
    if (!found.difficulty) {
      problems.push_back("it is in no bucket");
    } else if (*found.difficulty != step.Max && *found.difficulty != step.Min) {
      problems.push_back(ToText(*found.difficulty) + " is neither the step's Max nor its Min");
    }
    if (found.difficulty && found.shaped && !shapedExpected) {
      problems.push_back("a shaped level where a regular one is expected");
    }
    // A regular level in a shaped slot is what the computation takes when neither bucket has shaped levels.
    if (found.difficulty && !found.shaped && shapedExpected && (HasShaped(all, step.Max) || HasShaped(all, step.Min))) {
      problems.push_back("a regular level where a shaped one is expected");
    }
    if (!problems.empty()) {
      std::string why;
      for (const auto& p : problems) why += (why.empty() ? "" : "; ") + p;
      Log::Error(Format("✗ Level {0}: {1} - {2} ({3})", i, file.Name(), why, StepText(step)));
      ++mismatches;
    }
  }
  if (mismatches == 0) {
    Log::Info(Format("✓ SMOKE TEST PASSED: All {0} levels match the DifficultyPattern and ShapedPattern!", list.size()));
    return true;
  }
  Log::Error(Format("✗ SMOKE TEST FAILED: {0} out of {1} levels do not match the patterns!", mismatches, list.size()));
  return false;
}

void Database::RecordLogLevelAnalysis() const {
  if (!CheckStoredList()) return;
  const LevelProgressionConfig& config = *levelProgressionConfig;
  const auto& list = difficultyDistributedLevels;
  const BucketMap all = DifficultyDistribution::AllBuckets(config.LevelBuckets);

  // Appearances per level, in the order each first appears.
  std::vector<std::pair<std::string, int>> appearances;
  // Maps a name to its index in `appearances`: the map finds a name quickly, the vector keeps the
  // order of first appearance.
  std::map<std::string, std::size_t> slot;
  for (const LevelFile& file : list) {
    if (!file.IsPresent()) continue;
    // emplace leaves an existing entry alone, and the size passed is the index the new entry is
    // about to get. For A, B, A the slots are A = 0 and B = 1, and the counts end at 2 and 1.
    const auto [it, added] = slot.emplace(file.Name(), appearances.size());
    if (added) appearances.emplace_back(file.Name(), 0);
    ++appearances[it->second].second;
  }
  // Every level of the buckets once, in bucket order (regular lists before shaped ones).
  std::vector<const LevelFile*> bucketLevels;
  std::set<std::string> seen;
  for (const auto& [difficulty, bucket] : all) {
    for (const auto* levels : {&bucket->Levels, &bucket->ShapedLevels}) {
      for (const LevelFile& file : *levels) {
        // The presence test comes first, so empty entries do not reach the set. The pointers refer
        // into the config's own buckets, which stay unchanged during this method.
        if (file.IsPresent() && seen.insert(file.Name()).second) bucketLevels.push_back(&file);
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> missing;  // name, source
  for (const LevelFile* file : bucketLevels) {
    if (!slot.count(file->Name())) missing.emplace_back(file->Name(), Source(Classify(*file, all)));
  }

  Log::Info("=== LEVEL ANALYSIS RECORD LOG ===");
  // This figure includes empty slots; the distinct count below leaves them out.
  Log::Info(Format("Levels in the distributed list: {0}", list.size()));
  Log::Info(Format("Distinct levels in the list: {0}", appearances.size()));
  Log::Info(Format("Levels in buckets: {0}", bucketLevels.size()));
  Log::Info(Format("Bucket levels missing from the list: {0}", missing.size()));

  Log::Info("=== NIGHTMARE & SHAPED ANALYSIS ===");
  std::vector<std::size_t> nightmare, shaped, both;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const DifficultyRange& step = config.DifficultyPattern[i % config.DifficultyPattern.size()];
    // Judged by the pattern step, not by the level itself: a Normal level on a step with Max
    // Nightmare and Min Normal is on a Nightmare position.
    const bool isNightmare = step.Max == LevelDifficulty::Nightmare || step.Min == LevelDifficulty::Nightmare;
    // Classified without a preference for shaped, so a file that is in both kinds of list counts
    // as regular here.
    const bool isShaped = list[i].IsPresent() && Classify(list[i], all).shaped;
    if (isNightmare) nightmare.push_back(i);
    if (isShaped) shaped.push_back(i);
    if (isNightmare && isShaped) both.push_back(i);
  }
  Log::Info(Format("Positions whose pattern step names Nightmare: {0}: {1}", nightmare.size(), Joined(nightmare)));
  Log::Info(Format("Positions of shaped levels: {0}: {1}", shaped.size(), Joined(shaped)));
  Log::Info(Format("Shaped levels on Nightmare positions: {0}: {1}", both.size(), Joined(both)));
  // Without shaped levels the share is 0 rather than a division by zero. With 8 shaped levels, 2
  // of them on Nightmare positions, it is 25.00%.
  const double share = shaped.empty() ? 0.0 : 100.0 * static_cast<double>(both.size()) / static_cast<double>(shaped.size());
  Log::Info(Format("Share of shaped levels on Nightmare positions: {0:F2}%", share));

  Log::Info("=== MOST APPEARED LEVELS ===");
  auto ranked = appearances;
  // The stable sort leaves levels with equal counts in the order in which they first appear in the
  // list.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (std::size_t i = 0; i < ranked.size() && i < 20; ++i) {
    Log::Info(Format("{0}. {1} - Appeared {2} times - Source: {3}", i + 1, ranked[i].first, ranked[i].second,
                     Source(Classify(LevelFile(ranked[i].first), all))));
  }

  if (missing.empty()) {
    Log::Info("=== ALL LEVELS FROM BUCKETS ARE IN DISTRIBUTED LIST ===");
  } else {
    // Sorting by the source text puts levels of the same bucket and kind next to each other;
    // within such a group the bucket order remains.
    std::stable_sort(missing.begin(), missing.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    Log::Warning(Format("=== LEVELS NOT IN DISTRIBUTED LIST ({0} levels) ===", missing.size()));
    for (const auto& [name, source] : missing) Log::Warning("- " + name + " - Source: " + source);
  }
  Log::Info("=== END OF LEVEL ANALYSIS ===");
}

}  // namespace TolpaArrow
