// RateUsRule: the level rule, in 64-bit steps so extreme tunable values cannot overflow.
#include "TolpaArrow/Runtime/UISystem/Settings/RateUsRule.h"

#include <cstdint>

#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"

namespace TolpaArrow::RateUsRule {

// Takes the exact match and the levels before the start first, so the remainder only ever sees a
// positive distance; the one-argument form supplies the two remote tunables.
bool IsOfferLevel(int currentLevel, int showLevel, int cooldown) {
  if (currentLevel == showLevel) return true;
  if (currentLevel < showLevel || cooldown == 0) return false;
  const std::int64_t past = static_cast<std::int64_t>(currentLevel) - showLevel;
  // With showLevel 5 and cooldown 3, level 11 gives 6 % 3 = 0 and offers, level 12 gives 1 and
  // does not.
  return past % static_cast<std::int64_t>(cooldown) == 0;
}

bool IsOfferLevel(int currentLevel) {
  const RemoteConfigCollection& tunables = Configurations::remoteConfig();
  return IsOfferLevel(currentLevel, tunables.rateUsShowLevel.value, tunables.rateUsLevelCooldown.value);
}

}  // namespace TolpaArrow::RateUsRule
