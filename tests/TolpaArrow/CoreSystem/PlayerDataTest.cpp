// The player record's rules: defaults, lives each second and for skipped time, the coin ledger.
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace {

using Platform::LogKind;
using TolpaArrow::PlayerData;
using TolpaArrow::Transaction;

// These tests work on a PlayerData made directly, with no DataManager and no store, so what they
// see comes from the record's own methods. The inherited log catches the warnings of the coin
// operations.
class PlayerDataTest : public TestSupport::EngineTest {
 protected:
  PlayerData player;
};

TEST_F(PlayerDataTest, ResetRestoresEveryDefaultAndKeepsTheSubscribers) {
  int raised = 0;
  player.lifeInfo.OnLifeChanged.Connect([&](const TolpaArrow::LifeInfo&) { ++raised; });
  player.currentLevel = 12;
  player.lifeInfo.life = 1;
  player.lifeInfo.infiniteLifeTime = 40;
  player.lifeInfo.regenLifeTimer = 9;
  player.coinInfo.AddCoin(Transaction{70, true, "win"});
  player.userAttributionIndex = 3;
  player.playCount = 4;
  player.interLevelCooldown = 2;
  player.dayAndSession.dayCount = 6;
  player.dayAndSession.sessionCount = 8;
  // The two lists get lengths other than the default three, so the reset has to replace them
  // whole; zeroing the entries in place would leave four boosters and one flag.
  player.boosterUnlocked = {true};
  player.boosterOwned = {5, 5, 5, 5};
  player.rewardedAdWatchedToday = 3;
  player.skipAllAd = player.rated = true;
  player.sfxOn = player.musicOn = player.hapticOn = false;

  player.ResetDefault();

  EXPECT_EQ(player.currentLevel, 0);
  EXPECT_EQ(player.lifeInfo.life, 5);
  EXPECT_EQ(player.lifeInfo.infiniteLifeTime, 0);
  EXPECT_EQ(player.lifeInfo.regenLifeTimer, 0);
  EXPECT_EQ(player.coinInfo.TotalCoin(), 0);
  EXPECT_TRUE(player.coinInfo.transactionHistory.empty());
  EXPECT_EQ(player.userAttributionIndex, 0);
  EXPECT_EQ(player.playCount, 0);
  EXPECT_EQ(player.interLevelCooldown, 0);
  EXPECT_EQ(player.dayAndSession.dayCount, 0);
  EXPECT_EQ(player.dayAndSession.sessionCount, 0);
  EXPECT_EQ(player.boosterUnlocked, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(player.boosterOwned, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(player.rewardedAdWatchedToday, 0);
  EXPECT_FALSE(player.skipAllAd);
  EXPECT_FALSE(player.rated);
  EXPECT_TRUE(player.sfxOn && player.musicOn && player.hapticOn);
  EXPECT_EQ(raised, 0);  // resets raise nothing
  // Adding 0 lives changes no number but still raises the callback, so it shows whether the
  // connection survived the reset.
  player.lifeInfo.AddLife(0);
  EXPECT_EQ(raised, 1);  // and the subscriber is still there
}

TEST_F(PlayerDataTest, EachRealSecondRunsTheLivesTimer) {
  struct Case {
    int life, timer, infinite;
    int expectLife, expectTimer, expectInfinite;
  };
  // The cap is 5 lives and the interval 30 seconds. In the first row the timer goes from 1 to 0,
  // the lives from 3 to 4, and the timer back to 30. Unlimited time is a separate countdown: the
  // fourth row loses one second of it while it also gains a life.
  const Case cases[] = {
      {3, 1, 0, 4, 30, 0},   // the timer runs out: a life, and the timer starts again
      {3, 10, 0, 3, 9, 0},   // below the cap the timer counts down
      {5, 7, 0, 5, 30, 0},   // at the cap the timer is held at the interval
      {4, 0, 5, 5, 30, 4},   // a stale timer of 0 gives its life at once; unlimited time runs down
      {0, 30, 0, 0, 29, 0},  // no lives: regeneration goes on
  };
  for (const auto& c : cases) {
    PlayerData record;
    record.lifeInfo.life = c.life;
    record.lifeInfo.regenLifeTimer = c.timer;
    record.lifeInfo.infiniteLifeTime = c.infinite;
    int raised = 0;
    record.lifeInfo.OnLifeChanged.Connect([&](const TolpaArrow::LifeInfo&) { ++raised; });
    record.lifeInfo.UpdateLifeTimer();
    EXPECT_EQ(record.lifeInfo.life, c.expectLife) << c.life << "/" << c.timer;
    EXPECT_EQ(record.lifeInfo.regenLifeTimer, c.expectTimer) << c.life << "/" << c.timer;
    EXPECT_EQ(record.lifeInfo.infiniteLifeTime, c.expectInfinite) << c.life << "/" << c.timer;
    EXPECT_GE(raised, 1);
  }
}

TEST_F(PlayerDataTest, SkippedTimeFollowsTheStatedRuleAndNeverRunsBackwards) {
  constexpr int TOP = std::numeric_limits<int>::max();
  struct Case {
    const char* what;
    int life, timer, infinite, skipped;
    int expectLife, expectTimer, expectInfinite;
  };
  // When the span outlasts the timer, these rows expect 1 + skipped / 30 lives and a timer of 30 -
  // skipped % 30: 75 s gives 1 + 2 = 3 lives and 30 - 15 = 15. A timer longer than the span just
  // loses the span, 40 - 30 = 10. In the last row TOP % 30 is 7, so the timer ends at 23, and the
  // lives are cut to 5.
  const Case cases[] = {
      {"timer 29, 30 s: two lives, timer 30", 1, 29, 0, 30, 3, 30, 0},
      {"timer 40, 30 s: no life, timer 10", 1, 40, 0, 30, 1, 10, 0},
      {"timer 0, 75 s: three lives, timer 15", 0, 0, 0, 75, 3, 15, 0},
      {"at the cap the lives are cut off and the timer kept", 5, 29, 0, 30, 5, 30, 0},
      {"0 s changes nothing", 3, 12, 8, 0, 3, 12, 8},
      {"unlimited time runs down by the span", 3, 100, 50, 20, 3, 80, 30},
      {"unlimited time stops at 0", 3, 100, 10, 20, 3, 80, 0},
      {"a clock moved back grants no time and holds nothing back", 3, 12, 8, -3600, 3, 12, 8},
      {"the most negative span too", 3, 12, 8, std::numeric_limits<int>::min(), 3, 12, 8},
      {"the largest span fills the lives", 0, 0, 1000, TOP, 5, 30 - TOP % 30, 0},
  };
  for (const auto& c : cases) {
    PlayerData record;
    record.lifeInfo.life = c.life;
    record.lifeInfo.regenLifeTimer = c.timer;
    record.lifeInfo.infiniteLifeTime = c.infinite;
    record.UpdateSkipLifeTimer(c.skipped);
    EXPECT_EQ(record.lifeInfo.life, c.expectLife) << c.what;
    EXPECT_EQ(record.lifeInfo.regenLifeTimer, c.expectTimer) << c.what;
    EXPECT_EQ(record.lifeInfo.infiniteLifeTime, c.expectInfinite) << c.what;
  }
}

TEST_F(PlayerDataTest, SkippedTimeRaisesTheLivesCoinsAndLevelCallbacks) {
  int lives = 0, coins = 0, level = 0;
  bool withoutSource = false;
  player.lifeInfo.OnLifeChanged.Connect([&](const TolpaArrow::LifeInfo&) { ++lives; });
  player.coinInfo.OnCoinUpdated.Connect([&](const TolpaArrow::CoinInfo&, const Engine::Object* from) {
    ++coins;
    withoutSource = from == nullptr;
  });
  player.OnLevelInfoChanged.Connect([&] { ++level; });
  player.lifeInfo.life = 2;
  // 45 s with the timer at 0 adds 1 + 45 / 30 = 2 lives, from 2 to 4. No coins or levels change,
  // yet their listeners are called once as well.
  player.UpdateSkipLifeTimer(45);
  EXPECT_EQ(lives, 3);  // the unlimited time, the added lives, and once more after them
  EXPECT_EQ(coins, 1);
  EXPECT_TRUE(withoutSource);
  EXPECT_EQ(level, 1);
}

TEST_F(PlayerDataTest, LifeOperationsKeepTheirBounds) {
  auto& lives = player.lifeInfo;
  lives.life = 4;
  lives.AddLife(3);
  EXPECT_EQ(lives.life, 5);
  lives.SetLife(9);
  EXPECT_EQ(lives.life, 5);
  lives.SetLife(-2);
  EXPECT_EQ(lives.life, 0);
  lives.SetLife(2);
  lives.RemoveLife(5);
  EXPECT_EQ(lives.life, 0);

  // The flag chooses between replacing the unlimited time (false) and adding to it (true): 60,
  // then 60 + 30 = 90. Adding the largest int to 90 stops at the largest int instead of wrapping
  // negative, and a negative time ends at 0.
  lives.SetInfiniteLife(60, false);
  lives.SetInfiniteLife(30, true);
  EXPECT_EQ(lives.infiniteLifeTime, 90);
  EXPECT_TRUE(lives.IsInfiniteLife());
  // The life count is 0 here, so it is the unlimited time that makes a life available; once that
  // is gone too, the answer turns false.
  EXPECT_TRUE(player.IsLifeAvailable());
  lives.SetInfiniteLife(std::numeric_limits<int>::max(), true);
  EXPECT_EQ(lives.infiniteLifeTime, std::numeric_limits<int>::max());
  lives.SetInfiniteLife(-5, false);
  EXPECT_EQ(lives.infiniteLifeTime, 0);
  EXPECT_FALSE(player.IsLifeAvailable());
}

TEST_F(PlayerDataTest, RemovingALifeDuringUnlimitedLivesChangesNothingAndRaisesNothing) {
  int raised = 0;
  player.lifeInfo.OnLifeChanged.Connect([&](const TolpaArrow::LifeInfo&) { ++raised; });
  player.lifeInfo.life = 3;
  player.lifeInfo.infiniteLifeTime = 10;
  // Unlimited time is checked before the count is touched, so 3 lives stay 3 and listeners hear
  // nothing.
  player.lifeInfo.RemoveLife(1);
  EXPECT_EQ(player.lifeInfo.life, 3);
  EXPECT_EQ(raised, 0);
}

TEST_F(PlayerDataTest, SpendingChecksTheTotalAndStoresNegativeValues) {
  auto& coins = player.coinInfo;
  coins.AddCoin(Transaction{30, true, "level"});
  // A positive amount is negated with a warning, so 50 becomes -50 and is then measured against
  // the total of 30. The refusal books nothing: the history keeps its one entry.
  EXPECT_FALSE(coins.SpendCoin(Transaction{50, false, "booster"}));
  EXPECT_TRUE(log.Has(LogKind::Warning, "Spend coin should be negative"));
  EXPECT_TRUE(log.Has(LogKind::Warning, "Not enough coin to spend"));
  EXPECT_EQ(coins.transactionHistory.size(), 1u);
  EXPECT_EQ(coins.TotalCoin(), 30);

  // The isEarned flag picks the sum that grows: true adds to earnedCoin, false to purchasedCoin.
  // The spent sum is kept negative, so the total is a plain addition: 30 + 70 - 20 = 80 after the
  // spend below.
  coins.AddCoin(Transaction{70, false, "shop"});
  EXPECT_EQ(coins.purchasedCoin, 70);
  log.Clear();
  EXPECT_TRUE(coins.SpendCoin(Transaction{-20, false, "hint"}));
  EXPECT_EQ(log.Total(), 0);
  ASSERT_EQ(coins.transactionHistory.size(), 3u);
  EXPECT_EQ(coins.transactionHistory.back().value, -20);
  EXPECT_EQ(coins.transactionHistory.back().description, "hint");
  EXPECT_EQ(coins.spentCoin, -20);
  EXPECT_EQ(coins.TotalCoin(), 80);
  EXPECT_EQ(player.Coin(), 80);
}

TEST_F(PlayerDataTest, SettingTheCoinsExplicitlyBooksTheDifference) {
  auto& coins = player.coinInfo;
  coins.AddCoin(Transaction{80, true, "level"});
  // The change is booked as a transaction: 250 - 80 = 170, marked earned because it is positive.
  // Going down to 30 later books 30 - 250 = -220, not earned.
  coins.SetCoinExplicitly(250);
  ASSERT_EQ(coins.transactionHistory.size(), 2u);
  EXPECT_EQ(coins.transactionHistory[1].value, 170);
  EXPECT_TRUE(coins.transactionHistory[1].isEarned);
  EXPECT_EQ(coins.transactionHistory[1].description, "Set coin explicitly");
  coins.SetCoinExplicitly(30);
  ASSERT_EQ(coins.transactionHistory.size(), 3u);
  EXPECT_EQ(coins.transactionHistory[2].value, -220);
  EXPECT_FALSE(coins.transactionHistory[2].isEarned);
  EXPECT_EQ(coins.TotalCoin(), 30);
  coins.SetCoinExplicitly(-1);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Coin value should be positive"));
  EXPECT_EQ(coins.transactionHistory.size(), 3u);
}

TEST_F(PlayerDataTest, CoinArithmeticIsSixtyFourBitAndSaturates) {
  constexpr std::int64_t TOP = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t BOTTOM = std::numeric_limits<std::int64_t>::min();
  auto& coins = player.coinInfo;
  // Twice 3,000,000,000 is beyond 32 bits, so a narrowing between the transaction, the sum and
  // Coin() would show.
  coins.AddCoin(Transaction{3'000'000'000, true, "a"});
  coins.AddCoin(Transaction{3'000'000'000, true, "b"});
  EXPECT_EQ(coins.earnedCoin, 6'000'000'000);
  EXPECT_EQ(player.Coin(), 6'000'000'000);

  coins.AddCoin(Transaction{TOP, true, "c"});
  coins.AddCoin(Transaction{TOP, false, "d"});
  EXPECT_EQ(coins.earnedCoin, TOP);
  EXPECT_EQ(coins.TotalCoin(), TOP);
  // The size of BOTTOM is 2^63, one more than TOP, so it exceeds the total by a single coin and
  // cannot be negated in 64 bits.
  EXPECT_FALSE(coins.SpendCoin(Transaction{BOTTOM, false, "more than all"}));
  EXPECT_TRUE(coins.SpendCoin(Transaction{TOP, false, "all"}));  // negated, within the total
  EXPECT_EQ(coins.spentCoin, -TOP);

  // Values no game action makes (an edited record) still cannot overflow.
  coins.Reset();
  // With earnedCoin at 0, BOTTOM - 1 would pass the lower end, so the total stays at BOTTOM. The
  // difference from there to 0 is 2^63, which does not fit either and is booked as TOP.
  coins.spentCoin = BOTTOM;
  coins.purchasedCoin = -1;
  EXPECT_EQ(coins.TotalCoin(), BOTTOM);
  coins.SetCoinExplicitly(0);
  EXPECT_EQ(coins.transactionHistory.back().value, TOP);
}

TEST_F(PlayerDataTest, PropertiesReadTheirFields) {
  player.currentLevel = 6;
  // The stored level counts from 0 and the getter adds 1, so a stored 6 reads as 7.
  EXPECT_EQ(player.GetCurrentLevel(), 7);
  int level = 0, settings = 0;
  player.OnLevelInfoChanged.Connect([&] { ++level; });
  player.OnSettingsChanged.Connect([&] { ++settings; });
  player.IncreaseLevel();
  player.InvokeSettingsChanged();
  EXPECT_EQ(player.currentLevel, 7);
  EXPECT_EQ(level, 1);
  EXPECT_EQ(settings, 1);
  player.SetUserAttributionType(TolpaArrow::UserAttributionType::PurchasedUsers);
  EXPECT_EQ(player.userAttributionIndex, 2);
  EXPECT_EQ(player.GetUserAttributionType(), TolpaArrow::UserAttributionType::PurchasedUsers);
  EXPECT_EQ(player.Name(), "PlayerData");
}

}  // namespace
