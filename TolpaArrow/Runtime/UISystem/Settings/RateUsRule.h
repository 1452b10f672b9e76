// RateUsRule: at which levels the home path offers the rate-us panel. No engine in here.
#pragma once

namespace TolpaArrow::RateUsRule {

// Offered at `showLevel` itself, and past it whenever (currentLevel - showLevel) is a multiple of the
// cooldown. A cooldown of 0 never matches (only showLevel itself offers); a negative cooldown counts as its
// size. Both levels are 0-based currentLevel values.
bool IsOfferLevel(int currentLevel, int showLevel, int cooldown);
// The same with the tunable values rateUsShowLevel and rateUsLevelCooldown.
bool IsOfferLevel(int currentLevel);

}  // namespace TolpaArrow::RateUsRule
