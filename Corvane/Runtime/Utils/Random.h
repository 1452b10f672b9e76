// The shared random generator of the game's frame thread: seedable, so a run can be repeated.
#pragma once

#include <cstdint>

namespace Corvane::Runtime::Utils {

// PCG32. Seeded from the operating system at first use and after every static-state reset, unless
// InitState sets a seed. Frame thread only.
class Random {
 public:
  static void InitState(std::uint64_t seed);
  // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // A float in [0, 1).
  static float Value();
  static std::uint32_t NextUInt();
};

}  // namespace Corvane::Runtime::Utils
