// The levels at which the home path offers rate-us.
#include <climits>
#include <vector>

#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/UISystem/Settings/RateUsRule.h"

namespace TolpaArrow {
namespace {

std::vector<int> OfferLevels(int showLevel, int cooldown, int upTo = 40) {
  std::vector<int> levels;
  for (int level = 0; level <= upTo; ++level) {
    if (RateUsRule::IsOfferLevel(level, showLevel, cooldown)) levels.push_back(level);
  }
  return levels;
}

TEST(RateUsRuleTest, OfferedAtTheShowLevelAndEveryCooldownAfterIt) {
  struct Case {
    int showLevel;
    int cooldown;
    std::vector<int> levels;
  };
  const Case cases[] = {
      {5, 10, {5, 15, 25, 35}},
      {5, 0, {5}},                 // 0 never matches: no division by zero
      {5, -10, {5, 15, 25, 35}},   // a negative cooldown acts like its size
      {0, 20, {0, 20, 40}},
      {5, 1, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,
              32, 33, 34, 35, 36, 37, 38, 39, 40}},
      {50, 10, {}},                // never before the show level
      {-3, 10, {7, 17, 27, 37}},   // a show level below 0 is never reached itself
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OfferLevels(c.showLevel, c.cooldown), c.levels) << c.showLevel << " / " << c.cooldown;
  }
}

TEST(RateUsRuleTest, ExtremeTunableValuesNeitherOverflowNorTrap) {
  EXPECT_FALSE(RateUsRule::IsOfferLevel(INT_MAX, INT_MIN, 7));
  EXPECT_TRUE(RateUsRule::IsOfferLevel(INT_MAX, INT_MIN, 1));
  EXPECT_FALSE(RateUsRule::IsOfferLevel(10, 5, INT_MIN));
  EXPECT_TRUE(RateUsRule::IsOfferLevel(INT_MAX, INT_MAX, 0));
  EXPECT_FALSE(RateUsRule::IsOfferLevel(INT_MIN, INT_MAX, -1));
}

}  // namespace
}  // namespace TolpaArrow
