// The rules by which the difficulty-distributed level list is computed, one pattern step at a time: which
// level each step appends, and the bookkeeping behind it (next regular and shaped level per bucket, the
// buckets run out, refills, the shaped period). The database's Populate builds the list with it; its
// pattern test replays it against a stored list.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TolpaArrow/Runtime/CoreSystem/DifficultyRange.h"
#include "TolpaArrow/Runtime/CoreSystem/LevelBucket.h"

namespace TolpaArrow {

// Buckets by difficulty in the order they were first added (a later bucket of a difficulty takes its place).
using BucketMap = std::vector<std::pair<LevelDifficulty, const LevelBucket*>>;

// The level one pattern step appends.
struct DistributionPick {
  DifficultyRange step;
  LevelDifficulty difficulty = LevelDifficulty::Normal;  // the bucket it was taken from
  bool shaped = false;
  const LevelFile* file = nullptr;
};

class DifficultyDistribution {
 public:
  static constexpr int TRY_LIMIT = 10000;

  // Every bucket with at least one regular level: the buckets the computation draws from.
  static BucketMap ComputationBuckets(const std::vector<LevelBucket>& buckets);
  // Every bucket, also those with empty lists: where the checks look levels up.
  static BucketMap AllBuckets(const std::vector<LevelBucket>& buckets);
  static const LevelBucket* Find(const BucketMap& buckets, LevelDifficulty difficulty);

  // The map, the pattern (not empty) and the buckets must outlive it. With `logging` off the refill and
  // fallback lines are left out (a replay of a stored list).
  DifficultyDistribution(const BucketMap& buckets, const std::vector<DifficultyRange>& pattern, int shapedLevelFrequency,
                         bool logging = true);

  // Takes the next pattern step and answers the level it appends; none when TRY_LIMIT tries append
  // nothing (the failure lines are logged when logging is on).
  std::optional<DistributionPick> Next();

  long Position() const { return _position; }
  bool AllExhausted() const;
  bool IsExhausted(LevelDifficulty difficulty) const;
  // The difficulties run out so far, in the order they ran out, joined by ", ".
  std::string ExhaustedText() const;
  int RegularLevelsAdded() const { return _regularLevelsAdded; }
  bool ShapedLevelUsedThisPeriod() const { return _shapedLevelUsedThisPeriod; }

 private:
  enum class Fallback { Retry, GiveUpShaped, RegularFromMin };

  const LevelFile* PickShaped(LevelDifficulty difficulty, const LevelBucket& bucket);
  const LevelFile* PickRegular(LevelDifficulty difficulty, const LevelBucket& bucket);
  Fallback ShapedFallback(const DifficultyRange& step, const LevelBucket* maxBucket, const LevelBucket* minBucket);
  void Exhaust(LevelDifficulty difficulty);
  static std::size_t Slot(LevelDifficulty difficulty) { return static_cast<std::size_t>(difficulty); }

  const BucketMap& _buckets;
  const std::vector<DifficultyRange>& _pattern;
  int _frequency;
  bool _logging;
  std::array<std::size_t, LEVEL_DIFFICULTY_COUNT> _regularIndex{};
  std::array<std::size_t, LEVEL_DIFFICULTY_COUNT> _shapedIndex{};
  std::vector<LevelDifficulty> _exhausted;  // in the order they ran out, as the log lists them
  int _regularLevelsAdded = 0;
  bool _shapedLevelUsedThisPeriod = false;
  long _position = 0;
};

}  // namespace TolpaArrow
