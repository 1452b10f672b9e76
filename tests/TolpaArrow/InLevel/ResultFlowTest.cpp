// The result flow on the stepped clock with the recording ad service: the ad-break, free-revive and
// no-return thresholds, the fail panel's one choice per opening, the success panel's timed steps and the
// win saved before its ad break, and the ad break's 1.5 s.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "InLevelTest.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/SaveData.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/Runtime/GameplaySystem/LevelRuntimeData.h"
#include "TolpaArrow/Runtime/GameplaySystem/PuzzlePlayer.h"
#include "TolpaArrow/Runtime/UISystem/Gameplay/GameplayUIRules.h"

namespace {

using InLevelTests::InLevelTest;
using TolpaArrow::GameplayUIRules;
using TolpaArrow::InterAdsConfig;

class ResultFlowTest : public InLevelTest {
 protected:
  void SetUp() override {
    InLevelTest::SetUp();
    Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(StoreFile()));
    // No thresholds reached unless a test says so.
    Tunables().interAdsConfig.value = {};
    Tunables().interAdsConfig.value.minWinLevel = Tunables().interAdsConfig.value.minLoseLevel =
        Tunables().interAdsConfig.value.minReplayLevel = 100;
    Tunables().freeToPlayLevel.value = 0;
    Tunables().noReturnToMenuLevel.value = 100;
    ads.interstitialReady = false;  // the interstitial is asked for and closes at once
  }
  // The player moved to `index` and that level started behind the loading panel.
  void PlayLevel(int index) {
    Player().currentLevel = index;
    screen->LoadLevel(index);
    PassLoadingPanel();
    ASSERT_TRUE(Attempt());
    ASSERT_EQ(Attempt()->levelIndex, index);
  }
  bool FailIconShown() const { return Fail().adsIcon->ActiveInHierarchy(); }

  std::filesystem::path StoreFile() const { return folder / "prefs.sqlite"; }
  // The current level of the record on disk, read through a store of its own as the next run would read
  // it; -1 when there is no readable record.
  int StoredLevel() const {
    const auto reader = Platform::SqlitePrefsStore::Open(StoreFile());
    const auto record = TolpaArrow::SaveData::FromText(reader->GetString("SaveData"));
    if (!record || record->serializableObjectDatas.empty()) return -1;
    const auto player = Platform::Json::Parse(record->serializableObjectDatas[0]);
    return player && player->contains("currentLevel") ? (*player)["currentLevel"].get<int>() : -1;
  }

  StorageTests::TempFolder folder;
};

TEST_F(ResultFlowTest, TheThresholdsCompareAsDocumented) {
  InterAdsConfig config;
  config.minWinLevel = 3;
  config.minLoseLevel = 4;
  config.minReplayLevel = 5;
  struct Case {
    const char* rule;
    int level;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"win", 2, false}, {"win", 3, true},  {"menu", 3, false},  {"menu", 4, true},  {"replay", 4, false},
      {"replay", 5, true}, {"free 5", 5, true}, {"free 5", 6, false}, {"free 0", 1, false}, {"free -1", 1, false},
      {"return 10", 9, false}, {"return 10", 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rule) + " at " + std::to_string(c.level));
    const std::string rule = c.rule;
    bool actual = false;
    if (rule == "win") actual = GameplayUIRules::BreakBeforeWin(c.level, config);
    if (rule == "menu") actual = GameplayUIRules::BreakBeforeMenu(c.level, config);
    if (rule == "replay") actual = GameplayUIRules::BreakBeforeReplay(c.level, config);
    if (rule == "free 5") actual = GameplayUIRules::IsFreeRevive(5, c.level);
    if (rule == "free 0") actual = GameplayUIRules::IsFreeRevive(0, c.level);
    if (rule == "free -1") actual = GameplayUIRules::IsFreeRevive(-1, c.level);
    if (rule == "return 10") actual = GameplayUIRules::ReturnsToMenu(c.level, 10);
    EXPECT_EQ(actual, c.expected);
  }
}

// The same thresholds through the screens: which interstitial is asked for after each choice.
TEST_F(ResultFlowTest, EachInterstitialFollowsItsChoiceFromItsOwnLevelOn) {
  Open();
  Tunables().interAdsConfig.value.minWinLevel = 3;
  Tunables().interAdsConfig.value.minLoseLevel = 3;
  Tunables().interAdsConfig.value.minReplayLevel = 3;
  struct Case {
    const char* choice;
    int index;
    const char* placement;  // null: no ad break
  };
  const std::vector<Case> cases = {
      {"win", 2, nullptr},     {"win", 3, "FA_END_LEVEL"},      {"restart", 2, nullptr},
      {"restart", 3, "FA_REPLAY"}, {"menu", 2, nullptr},        {"menu", 3, "FA_FAIL_LEVEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.choice) + " at index " + std::to_string(c.index));
    PlayLevel(c.index);
    ads.calls.clear();
    const std::string choice = c.choice;
    if (choice == "win") {
      Win();
      Success().Continue();
      EXPECT_EQ(Player().currentLevel, c.index + 1) << "the win is kept at once";
    } else {
      Lose();
      if (choice == "restart") Fail().RestartLevel();
      if (choice == "menu") Fail().QuitToMenu();
    }
    EXPECT_EQ(AdBreakShown(), c.placement != nullptr);
    StepSeconds(TolpaArrow::AdBreak::BREAK_SECONDS + 0.05);
    EXPECT_EQ(Asked(std::string("ShowInterstitial ") + (c.placement ? c.placement : "")), c.placement != nullptr);
    EXPECT_FALSE(AdBreakShown());
    PassLoadingPanel();
    PassLoadingPanel();  // the menu's way back starts the current level behind a second one
  }
}

TEST_F(ResultFlowTest, TheReviveIsFreeUpToTheFreeToPlayLevelNumber) {
  Open();
  Tunables().freeToPlayLevel.value = 5;
  PlayLevel(4);  // level number 5
  Lose();
  EXPECT_FALSE(FailIconShown());
  Fail().PlayOn();
  EXPECT_FALSE(Asked("ShowRewardedVideo RW_CONTINUE"));
  EXPECT_EQ(Attempt()->CurrentHeart(), Attempt()->maxHeart);
  EXPECT_TRUE(Fail().ChoiceTaken());

  PlayLevel(5);  // level number 6
  Lose();
  EXPECT_TRUE(FailIconShown());
  Fail().PlayOn();
  EXPECT_TRUE(Asked("ShowRewardedVideo RW_CONTINUE"));
  EXPECT_EQ(Attempt()->CurrentHeart(), 0) << "nothing before the reward";
  ads.GrantReward();
  EXPECT_EQ(Attempt()->CurrentHeart(), Attempt()->maxHeart);

  Tunables().freeToPlayLevel.value = 0;
  PlayLevel(0);
  Lose();
  EXPECT_TRUE(FailIconShown()) << "0: never free";
}

TEST_F(ResultFlowTest, TheFailPanelTakesOneChoicePerOpening) {
  Open();
  const auto heartsNow = [&] { return Attempt() ? Attempt()->CurrentHeart() : -1; };

  // A choice made while the rewarded ad plays wins; the reward that arrives later changes nothing.
  Lose();
  Fail().PlayOn();
  Fail().RestartLevel();
  ads.GrantReward();
  EXPECT_EQ(heartsNow(), 0);
  Fail().QuitToMenu();  // a second choice: nothing
  PassLoadingPanel();
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(heartsNow(), 3) << "the restart built the attempt anew";
  EXPECT_TRUE(screen->GetNode()->ActiveSelf()) << "the return to the menu did not run";

  // No rewarded ad ready: "Ad not ready!", and the panel still takes a choice.
  Lose();
  ads.rewardedReady = false;
  Fail().PlayOn();
  EXPECT_EQ(TolpaArrow::ToastManager::Instance()->LastMessage(), "Ad not ready!");
  EXPECT_FALSE(Fail().ChoiceTaken());
  ads.rewardedReady = true;

  // The reward takes the choice; the restart after it does nothing.
  Fail().PlayOn();
  ads.GrantReward();
  EXPECT_EQ(heartsNow(), 3);
  EXPECT_TRUE(manager->puzzlePlayer->IsPuzzleActive) << "input resumed";
  Fail().RestartLevel();
  EXPECT_EQ(heartsNow(), 3);

  // A reward asked for in an earlier opening does nothing in the next one.
  Lose();
  Fail().PlayOn();
  const auto stale = std::move(ads.pendingReward);
  ads.pendingReward = nullptr;
  Fail().RestartLevel();
  Step();
  Lose();  // the panel opens again before the restart's loading panel ends
  if (stale) stale();
  EXPECT_FALSE(Fail().ChoiceTaken());
  EXPECT_EQ(heartsNow(), 0);
}

TEST_F(ResultFlowTest, TheSuccessPanelShowsConfettiAfterAMomentAndContinuesOnceAfterTwoSeconds) {
  Open();
  Win();
  Engine::Node* confetti = Success().confettiEffect.Get();
  EXPECT_TRUE(Success().fireworksEffect->ActiveInHierarchy());
  EXPECT_FALSE(confetti->ActiveInHierarchy());
  StepSeconds(TolpaArrow::SuccessPanel::CONFETTI_DELAY - 0.05);
  EXPECT_FALSE(confetti->ActiveInHierarchy());
  StepSeconds(0.1);
  EXPECT_TRUE(confetti->ActiveInHierarchy());
  EXPECT_TRUE(Success().GetNode()->ActiveSelf());
  EXPECT_FALSE(Success().hasContinued);
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY - TolpaArrow::SuccessPanel::CONFETTI_DELAY);
  EXPECT_TRUE(Success().hasContinued) << "continued by itself";
  PassLoadingPanel();
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Attempt()->levelIndex, 1) << "the next level loads directly";

  // A tap before the 2 s continues; the timeout then does nothing, and the closed panel's confetti
  // timer is cancelled too.
  Win();
  Success().Continue();
  EXPECT_EQ(Player().currentLevel, 2);
  StepSeconds(TolpaArrow::SuccessPanel::CONTINUE_DELAY + 0.1);
  EXPECT_EQ(Player().currentLevel, 2);
  EXPECT_EQ(Attempt()->levelIndex, 2) << "one continuation: one level on";
  EXPECT_FALSE(Success().GetNode()->ActiveSelf());
  EXPECT_FALSE(confetti->ActiveSelf());
}

TEST_F(ResultFlowTest, FromTheNoReturnLevelOnAWinGoesBackToTheMenu) {
  Open();
  Tunables().noReturnToMenuLevel.value = 10;
  PlayLevel(8);
  Win();
  Success().Continue();
  PassLoadingPanel();
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Attempt()->levelIndex, 9);

  Win();
  Success().Continue();
  EXPECT_EQ(Player().currentLevel, 10);
  PassLoadingPanel();
  EXPECT_FALSE(Attempt()) << "the board is unloaded for the menu";
  EXPECT_FALSE(screen->GetNode()->ActiveSelf());
  EXPECT_TRUE(menu->GetNode()->ActiveSelf()) << "the home path";
  PassLoadingPanel();
  EXPECT_FALSE(Attempt()) << "the menu waits for the play control";
}

// The win counts when it is declared: before the celebration has gone on, the stored record holds the
// next level, so a player who leaves during the celebration or its ad break does not replay the level.
TEST_F(ResultFlowTest, AWinIsSavedTheMomentItIsDeclared) {
  Open();
  EXPECT_EQ(StoredLevel(), 0) << "the level's loading panel saved";
  Win();
  EXPECT_FALSE(Success().hasContinued);
  EXPECT_EQ(Player().currentLevel, 1);
  EXPECT_EQ(StoredLevel(), 1);
  World().Quit();  // the quit save during the celebration
  EXPECT_EQ(StoredLevel(), 1);
}

// The ad-break threshold still compares the index of the level won, though the current level has moved on.
TEST_F(ResultFlowTest, AWinIsKeptBeforeItsAdBreak) {
  Open();
  Tunables().interAdsConfig.value.minWinLevel = 0;
  ads.interstitialReady = true;  // the ad stays open
  Win();
  Success().Continue();
  EXPECT_TRUE(AdBreakShown());
  EXPECT_EQ(Player().currentLevel, 1);
  EXPECT_EQ(StoredLevel(), 1);
  StepSeconds(TolpaArrow::AdBreak::BREAK_SECONDS - 0.1);
  EXPECT_FALSE(Asked("ShowInterstitial FA_END_LEVEL")) << "nothing else during the break";
  EXPECT_TRUE(AdBreakShown());
  StepSeconds(0.2);
  EXPECT_TRUE(Asked("ShowInterstitial FA_END_LEVEL"));
}

// Every way out of an attempt, checked in the record on disk and not only in memory.
TEST_F(ResultFlowTest, TheStoredRecordHoldsTheLevelAfterEveryResultFlow) {
  Open();
  struct Case {
    const char* flow;
    int stored;  // the stored current level afterwards, for an attempt at index 3
  };
  const Case cases[] = {{"win", 4}, {"win with an ad break", 4}, {"revive", 3},
                        {"restart", 3}, {"return to the menu", 3}, {"quit during the success panel", 4}};
  for (const Case& c : cases) {
    const std::string flow = c.flow;
    SCOPED_TRACE(flow);
    Tunables().interAdsConfig.value.minWinLevel = flow == "win with an ad break" ? 0 : 100;
    Tunables().freeToPlayLevel.value = flow == "revive" ? 100 : 0;
    PlayLevel(3);
    EXPECT_EQ(StoredLevel(), 3) << "the loading panel saved the level it started";
    if (flow == "win" || flow == "win with an ad break") {
      Win();
      Success().Continue();
      EXPECT_EQ(AdBreakShown(), flow == "win with an ad break");
      EXPECT_EQ(StoredLevel(), c.stored) << "during the ad break too";
      StepSeconds(TolpaArrow::AdBreak::BREAK_SECONDS + 0.05);
      PassLoadingPanel();
      ASSERT_TRUE(Attempt());
      EXPECT_EQ(Attempt()->levelIndex, 4);
    } else if (flow == "quit during the success panel") {
      Win();
      World().Quit();
    } else {
      Lose();
      if (flow == "revive") Fail().PlayOn();
      if (flow == "restart") Fail().RestartLevel();
      if (flow == "return to the menu") Fail().QuitToMenu();
      PassLoadingPanel();
    }
    EXPECT_EQ(StoredLevel(), c.stored);
    EXPECT_EQ(Player().currentLevel, c.stored);
    if (flow == "quit during the success panel") break;  // the run is over
    PassLoadingPanel();  // the menu's way back starts the level behind a second panel
  }
}

TEST_F(ResultFlowTest, TheAdBreakIsSkippedWhileAdsAreSkippedOrTheCooldownRuns) {
  Open();
  for (const bool skipAds : {true, false}) {
    SCOPED_TRACE(skipAds ? "ads skipped" : "cooldown running");
    Player().skipAllAd = skipAds;
    global->SetInterstitialCooldownReady(skipAds);
    int closed = 0;
    screen->adBreak->Show([&closed] { ++closed; }, "FA_END_LEVEL");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(AdBreakShown());
  }
}

TEST_F(ResultFlowTest, TheHintIsARewardedAdThatMarksTheAttempt) {
  Open();
  screen->ShowHint();
  EXPECT_TRUE(Asked("ShowRewardedVideo RW_HINT"));
  EXPECT_FALSE(Attempt()->isViewAds);
  ads.GrantReward();
  EXPECT_TRUE(Attempt()->isViewAds);
}

}  // namespace
