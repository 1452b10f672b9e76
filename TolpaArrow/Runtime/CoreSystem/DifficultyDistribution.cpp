// One pattern step of the distributed list: the Max bucket first, the Min bucket as fallback, a shaped
// level after every F regular ones, refills of buckets that ran out.
#include "TolpaArrow/Runtime/CoreSystem/DifficultyDistribution.h"

#include <algorithm>

#include "Platform/Format.h"
#include "Platform/Log.h"

namespace TolpaArrow {

using Platform::Format;
using Platform::Log;

namespace {

// Keeps one entry per difficulty: a later bucket replaces the pointer of an earlier one but stays
// at its place in the order. The map points into the caller's buckets, so that vector must outlive
// the map and must not be resized meanwhile.
void Put(BucketMap& map, const LevelBucket& bucket) {
  auto same = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == bucket.Difficulty; });
  if (same != map.end()) {
    same->second = &bucket;
  } else {
    map.emplace_back(bucket.Difficulty, &bucket);
  }
}

}  // namespace

// A bucket without regular levels is left out even if it has shaped ones, so those are not drawn.
// The test comes before Put, so an empty duplicate cannot displace a filled bucket of the same
// difficulty.
BucketMap DifficultyDistribution::ComputationBuckets(const std::vector<LevelBucket>& buckets) {
  BucketMap map;
  for (const LevelBucket& bucket : buckets) {
    if (!bucket.Levels.empty()) Put(map, bucket);
  }
  return map;
}

// Takes empty buckets too, so here the last bucket of a difficulty wins even when it has no
// levels.
BucketMap DifficultyDistribution::AllBuckets(const std::vector<LevelBucket>& buckets) {
  BucketMap map;
  for (const LevelBucket& bucket : buckets) Put(map, bucket);
  return map;
}

const LevelBucket* DifficultyDistribution::Find(const BucketMap& buckets, LevelDifficulty difficulty) {
  for (const auto& [key, bucket] : buckets) {
    if (key == difficulty) return bucket;
  }
  return nullptr;
}

// The pattern must not be empty, since Next() takes the position modulo its size.
DifficultyDistribution::DifficultyDistribution(const BucketMap& buckets, const std::vector<DifficultyRange>& pattern,
                                               int shapedLevelFrequency, bool logging)
    : _buckets(buckets), _pattern(pattern), _frequency(shapedLevelFrequency), _logging(logging) {}

bool DifficultyDistribution::IsExhausted(LevelDifficulty difficulty) const {
  return std::find(_exhausted.begin(), _exhausted.end(), difficulty) != _exhausted.end();
}

// True once every bucket's regular list has run out at least one time; shaped lists do not count.
// Marks are not taken back by a refill, so the answer stays true from then on. It is also true
// when there are no buckets.
bool DifficultyDistribution::AllExhausted() const {
  return std::all_of(_buckets.begin(), _buckets.end(), [&](const auto& e) { return IsExhausted(e.first); });
}

std::string DifficultyDistribution::ExhaustedText() const {
  std::string text;
  for (auto d : _exhausted) text += (text.empty() ? "" : ", ") + ToText(d);
  return text;
}

void DifficultyDistribution::Exhaust(LevelDifficulty difficulty) {
  if (!IsExhausted(difficulty)) _exhausted.push_back(difficulty);
}

// Takes the next shaped level of the bucket and closes the current period. On null neither the
// index nor the flag has moved; starting a used-up list again is left to ShapedFallback.
const LevelFile* DifficultyDistribution::PickShaped(LevelDifficulty difficulty, const LevelBucket& bucket) {
  std::size_t& i = _shapedIndex[Slot(difficulty)];
  if (bucket.ShapedLevels.empty() || i >= bucket.ShapedLevels.size() || !bucket.ShapedLevels[i].IsPresent()) return nullptr;
  const LevelFile* file = &bucket.ShapedLevels[i];
  ++i;
  _shapedLevelUsedThisPeriod = true;
  return file;
}

// Takes the next regular level of the bucket, or null when there is none at the index. It does not
// wrap round: Next() refills, and does so only when both buckets of the step are used up.
const LevelFile* DifficultyDistribution::PickRegular(LevelDifficulty difficulty, const LevelBucket& bucket) {
  std::size_t& i = _regularIndex[Slot(difficulty)];
  if (bucket.Levels.empty()) return nullptr;
  if (i >= bucket.Levels.size()) {
    Exhaust(difficulty);
    return nullptr;
  }
  if (!bucket.Levels[i].IsPresent()) return nullptr;
  const LevelFile* file = &bucket.Levels[i];
  ++i;
  ++_regularLevelsAdded;
  // Marked with the last level itself, not at the next failed pick, so AllExhausted() turns true
  // right after that level and a caller can stop at the exact length.
  if (i >= bucket.Levels.size()) Exhaust(difficulty);
  // A regular level opens a new period. Without this no further shaped level would be due after
  // the first.
  _shapedLevelUsedThisPeriod = false;
  return file;
}

// Decides what happens when a shaped level is due and the step's buckets gave none. Retry repeats
// the attempt still asking for a shaped level, GiveUpShaped drops the request, and RegularFromMin
// takes a regular level from the Min bucket in the same attempt.
DifficultyDistribution::Fallback DifficultyDistribution::ShapedFallback(const DifficultyRange& step,
                                                                        const LevelBucket* maxBucket,
                                                                        const LevelBucket* minBucket) {
  const std::string maxName = ToText(step.Max), minName = ToText(step.Min);
  // "Has shaped" means that the list is not empty, even if it is used up; the exhausted flags
  // below tell the two apart.
  const bool maxHasShaped = maxBucket && !maxBucket->ShapedLevels.empty();
  const bool minHasShaped = minBucket && !minBucket->ShapedLevels.empty();
  const std::size_t maxIndex = _shapedIndex[Slot(step.Max)], minIndex = _shapedIndex[Slot(step.Min)];
  const bool maxExhausted = maxHasShaped && maxIndex >= maxBucket->ShapedLevels.size();
  const bool minExhausted = minHasShaped && minIndex >= minBucket->ShapedLevels.size();
  // Shaped lists start again together. With 2 shaped levels in Max and 1 in Min, the indexes 2 and
  // 1 both go back to 0, and the retry gives Max's first shaped level again.
  if (maxHasShaped && minHasShaped && maxExhausted && minExhausted) {
    _shapedIndex[Slot(step.Max)] = 0;
    _shapedIndex[Slot(step.Min)] = 0;
    if (_logging) {
      Log::Info(Format("Refilled shaped buckets: {0} and {1} reset to index 0 (immediate refill)", maxName, minName));
    }
    return Fallback::Retry;
  }
  if (!maxHasShaped && !minHasShaped) {
    // The presence of a Min bucket makes the difference: with one, its regular level fills the
    // slot although Max is normally preferred.
    if (minBucket) {
      if (_logging) {
        Log::Error(Format("FALLBACK #1: Neither Max={0} nor Min={1} has shaped levels. MaxHasShaped={2}, MinHasShaped={3}",
                          maxName, minName, maxHasShaped, minHasShaped));
        Log::Warning(Format(
            "Shaped level requested but not available in Max={0} or Min={1} buckets. Using regular level instead.", maxName,
            minName));
      }
      return Fallback::RegularFromMin;
    }
    if (_logging) {
      Log::Info(Format("FALLBACK #2: Neither Max={0} nor Min={1} has shaped levels. MaxHasShaped={2}, MinHasShaped={3}",
                       maxName, minName, maxHasShaped, minHasShaped));
      Log::Warning(Format(
          "Shaped level requested but neither Max={0} nor Min={1} has shaped levels. Falling back to regular.", maxName,
          minName));
    }
    return Fallback::GiveUpShaped;
  }
  // Only one side has shaped levels: try again until they run out, then give the shaped level up.
  const auto onlyOneSide = [&](const char* side, const std::string& name, bool exhausted, std::size_t index,
                               const char* other, bool otherHasShaped) {
    // Unlike the case with two shaped lists, a single used-up list is not reset here; its index
    // stays at the end and the slot goes to a regular level.
    if (!exhausted) return Fallback::Retry;
    if (_logging) {
      Log::Info(Format("FALLBACK #3: Only {0}={1} has shaped levels and it's exhausted. {0}HasShaped={2}, {0}Exhausted={3}, "
                       "{0}Index={4}, {5}HasShaped={6}",
                       side, name, true, exhausted, index, other, otherHasShaped));
      Log::Warning("Shaped level requested but only one bucket has shaped levels and it's exhausted. Falling back to regular.");
    }
    return Fallback::GiveUpShaped;
  };
  if (maxHasShaped && !minHasShaped) return onlyOneSide("Max", maxName, maxExhausted, maxIndex, "Min", minHasShaped);
  if (minHasShaped && !maxHasShaped) return onlyOneSide("Min", minName, minExhausted, minIndex, "Max", maxHasShaped);
  return Fallback::Retry;
}

// One call uses one pattern step, whether or not it yields a level. Each attempt tries Max and
// then Min; between attempts the shaped request may be dropped or used-up lists reset.
std::optional<DistributionPick> DifficultyDistribution::Next() {
  const DifficultyRange step = _pattern[static_cast<std::size_t>(_position) % _pattern.size()];
  ++_position;
  // With frequency 5 a shaped level is due after the fifth regular one. The count is still 5 after
  // that pick, so the flag alone prevents a second shaped level in a row.
  bool useShapedLevel = _frequency >= 1 && _regularLevelsAdded >= 1 && _regularLevelsAdded % _frequency == 0 &&
                        !_shapedLevelUsedThisPeriod;
  // Null when the map has no bucket of that difficulty, for example one left out by
  // ComputationBuckets.
  const LevelBucket* maxBucket = Find(_buckets, step.Max);
  const LevelBucket* minBucket = Find(_buckets, step.Min);

  for (int attempt = 0; attempt < TRY_LIMIT; ++attempt) {
    bool retry = false;
    if (maxBucket) {  // a: the preferred bucket
      if (const LevelFile* file = useShapedLevel ? PickShaped(step.Max, *maxBucket) : PickRegular(step.Max, *maxBucket)) {
        return DistributionPick{step, step.Max, useShapedLevel, file};
      }
    }
    if (minBucket) {  // b: the fallback bucket
      bool regularPick = !useShapedLevel;
      if (useShapedLevel) {
        if (const LevelFile* file = PickShaped(step.Min, *minBucket)) return DistributionPick{step, step.Min, true, file};
        switch (ShapedFallback(step, maxBucket, minBucket)) {
          case Fallback::Retry: retry = true; break;
          // Nothing more is drawn in this attempt; the next one asks for a regular level, with Max
          // first again.
          case Fallback::GiveUpShaped: _shapedLevelUsedThisPeriod = true; break;
          case Fallback::RegularFromMin:
            _shapedLevelUsedThisPeriod = true;
            regularPick = true;
            break;
        }
      }
      if (regularPick) {
        if (const LevelFile* file = PickRegular(step.Min, *minBucket)) return DistributionPick{step, step.Min, false, file};
      }
    } else if (useShapedLevel) {  // c: no fallback bucket at all
      switch (ShapedFallback(step, maxBucket, minBucket)) {
        case Fallback::Retry: retry = true; break;
        case Fallback::GiveUpShaped:
        // ShapedFallback answers RegularFromMin only when there is a Min bucket, so in this branch
        // giving up is the case that occurs.
        case Fallback::RegularFromMin: _shapedLevelUsedThisPeriod = true; break;
      }
    }
    // Skips the end of the loop body, where useShapedLevel is cleared; otherwise a refilled shaped
    // list would not be asked again.
    if (retry) continue;
    // d: both buckets of the step have run out: start them again from their first level
    if (maxBucket && minBucket && _regularIndex[Slot(step.Max)] >= maxBucket->Levels.size() &&
        _regularIndex[Slot(step.Min)] >= minBucket->Levels.size()) {
      // With 2 regular levels in Max, 3 in Min and no shaped ones, repeated calls give two from
      // Max and three from Min; the sixth call resets both indexes and takes Max's first level in
      // its second attempt. The exhausted marks remain, as AllExhausted() depends on them.
      Exhaust(step.Max);
      Exhaust(step.Min);
      _regularIndex[Slot(step.Max)] = 0;
      _regularIndex[Slot(step.Min)] = 0;
      if (_logging) Log::Info(Format("Refilled regular buckets: {0} and {1} reset to index 0", ToText(step.Max), ToText(step.Min)));
    }
    useShapedLevel = false;
  }
  // Reached when no attempt gave a level, for instance when neither difficulty of the step has a
  // bucket. The position has already moved on, and the empty result tells the caller to stop.
  if (_logging) {
    const std::string state =
        Format("regularLevelsAdded={0}, shapedLevelFrequency={1}, useShapedLevel={2}, shapedLevelUsedThisPeriod={3}",
               _regularLevelsAdded, _frequency, useShapedLevel, _shapedLevelUsedThisPeriod);
    Log::Error(Format("INNER LOOP INFINITE LOOP DETECTED: Exceeded {0} iterations in inner loop!", TRY_LIMIT));
    Log::Error("Current state: " + state);
    Log::Error(Format("Pattern: Max={0}, Min={1}", ToText(step.Max), ToText(step.Min)));
    Log::Error(Format("Max bucket exhausted: {0}", IsExhausted(step.Max)));
    Log::Error(Format("Min bucket exhausted: {0}", IsExhausted(step.Min)));
    Log::Error("CRITICAL: Failed to add level after inner loop! Breaking outer loop to prevent infinite loop.");
    Log::Error("State: " + state);
  }
  return std::nullopt;
}

}  // namespace TolpaArrow
