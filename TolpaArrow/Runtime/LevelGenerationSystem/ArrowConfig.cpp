// The length pick of the generator settings.
#include "TolpaArrow/Runtime/LevelGenerationSystem/ArrowConfig.h"

#include <algorithm>
#include <cmath>

namespace TolpaArrow {

// Maps a roll onto a whole length between the two length bounds, after passing it through the
// curve if that has keys.
int ArrowConfig::GetRandomLength(float value) const {
  float t = std::clamp(value, 0.0f, 1.0f);
  if (LengthDistribution && !LengthDistribution->keys.empty()) t = LengthDistribution->Evaluate(t);
  const float length =
      static_cast<float>(LengthLowRoll) + std::clamp(t, 0.0f, 1.0f) * static_cast<float>(LengthHighRoll - LengthLowRoll);
  const int rounded = static_cast<int>(std::nearbyint(length));  // ties to even
  // std::clamp needs low <= high, so the upper bound is raised to the low roll when the settings
  // are reversed.
  return std::clamp(rounded, LengthLowRoll, std::max(LengthLowRoll, LengthHighRoll));
}

}  // namespace TolpaArrow
