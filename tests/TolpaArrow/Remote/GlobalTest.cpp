// The application globals: the ad gating (skipped ads, cooldowns and their restores, "Ad not ready!", the
// banner rule), the saves on pause, resume and quit with the bypass, and the start-up of the game's data.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Engine/Input/Input.h"
#include "FakeAdService.h"
#include "FakeRemoteConfig.h"
#include "GameSettings.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ArgumentException.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Configurations.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/Demo.h"
#include "TolpaArrow/Runtime/CoreSystem/GameBootstrapper.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/GlobalLevelSwitches.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteConfigCollection.h"
#include "TolpaArrow/Runtime/CoreSystem/ToastManager.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace {

using Platform::LogKind;
using RemoteTests::FakeAdService;
using RemoteTests::FakeRemoteConfig;
using TolpaArrow::Configurations;
using TolpaArrow::DataManager;
using TolpaArrow::Global;
using TolpaArrow::PlayerData;


// The packaged game settings in the fixture's own assets folder, with the fixture's remote values.
class GlobalTest : public TestSupport::SimulatedSdkTest {
 protected:
  // Tests that loop over cases or change withAds call this again from their body. It renews the
  // world and the settings but leaves the calls recorded in ads as they are.
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    TolpaArrow::RegisterTolpaArrowTypes();
    RemoteTests::CopyGameSettings(assets.Path());
    if (withAds) Quarn::IAdService::Register(&ads);
    // Unfetched remote data keeps the tunable values at those of the packaged assets, which the 90
    // s cooldown tests count on.
    remote.fetched = false;
  }

  // The globals with their data loaded; remote configuration is registered only when asked.
  Global* Start(bool withRemoteConfig = true) {
    // Registered before the globals exist, because they look for the remote configuration when
    // they start, in the step below.
    if (withRemoteConfig) TolpaArrow::ITolpaArrowRemoteConfig::Register(&remote);
    Global* global = Global::Instance();
    Step();
    return global;
  }
  static PlayerData& Player() { return PlayerData::Instance(); }
  // Holds the count by reference, so the variable must outlive every callback made from it.
  std::function<void()> Counter(int& count) {
    return [&count] { ++count; };
  }
  // Asks for an interstitial and answers whether the ad service was asked.
  bool Interstitial(Global* global, int* closed = nullptr) {
    // The fake records a refused request as well, so a longer list means the service was asked,
    // not that an ad was shown.
    const auto before = ads.calls.size();
    global->ShowInterstitial("FA_END_LEVEL", closed ? Counter(*closed) : std::function<void()>());
    return ads.calls.size() > before;
  }

  // Takes effect in SetUp, so a test that clears it must run SetUp again.
  bool withAds = true;
  FakeAdService ads;
  FakeRemoteConfig remote;
};

TEST_F(GlobalTest, ANewGlobalsComponentHasTheDocumentedSwitches) {
  Global* global = Start();
  EXPECT_TRUE(global->installationId.empty());
  EXPECT_FALSE(global->bypassSavingThisSession);
  EXPECT_TRUE(global->loadLevelInFlipHorizontal);
  EXPECT_TRUE(global->useLevelOverrides);
  EXPECT_TRUE(global->InterstitialCooldownReady());
  EXPECT_EQ(Global::Existing(), global);
}

TEST_F(GlobalTest, WithAdsSkippedEveryRequestSucceedsAtOnceWithoutAnAd) {
  Global* global = Start();
  Player().skipAllAd = true;
  int received = 0, closed = 0;
  global->ShowRewarded("RW_HINT", Counter(received));
  EXPECT_FALSE(Interstitial(global, &closed));
  EXPECT_EQ(received, 1);
  EXPECT_EQ(closed, 1);
  // A reward given without an ad doesn't count as one watched today.
  EXPECT_EQ(Player().rewardedAdWatchedToday, 0);
  EXPECT_TRUE(global->InterstitialCooldownReady());
  global->ShowBanner(true);
  EXPECT_FALSE(global->bannerIsShowing);
  // The one entry comes from the banner request, turned into a hide although true was passed.
  // Neither of the other two requests reached the service.
  EXPECT_EQ(ads.calls, std::vector<std::string>{"HideBanner"});
}

TEST_F(GlobalTest, AnAcceptedInterstitialBlocksTheNextOnesForNinetySecondsOfGameTime) {
  Global* global = Start();
  EXPECT_TRUE(Interstitial(global));
  StepSeconds(30);
  int closed = 0;
  EXPECT_FALSE(Interstitial(global, &closed));
  EXPECT_EQ(closed, 1);  // closed at once, nothing shown
  // 30 + 59.9 = 89.9 s is still blocked, and 0.2 s more makes 90.1. The request turned away at 30
  // s didn't extend the wait, or it would last until 120.
  StepSeconds(59.9);
  EXPECT_FALSE(global->InterstitialCooldownReady());
  StepSeconds(0.2);
  EXPECT_TRUE(global->InterstitialCooldownReady());
  EXPECT_TRUE(Interstitial(global));
}

TEST_F(GlobalTest, ARefusedInterstitialStartsNoCooldownAndTheServiceClosesIt) {
  Global* global = Start();
  ads.interstitialReady = false;
  int closed = 0;
  // The service was asked and ran the close callback itself. The cooldown depends on its answer,
  // so a refusal leaves interstitials ready.
  EXPECT_TRUE(Interstitial(global, &closed));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(global->InterstitialCooldownReady());
}

TEST_F(GlobalTest, EachCooldownHasItsOwnRestoreAndTheEarliestEndsIt) {
  struct Step {
    double at;
    const char* what;  // "inter", "reward" or "check:<ready>"
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  // In the first case the restores fall due at 90 and 150 and the one at 90 frees interstitials.
  // In the last they fall due at 90 and 120, and again the first one counts.
  const Case cases[] = {
      {"interstitial at 0, reward at 60: ready at 90",
       {{0, "inter"}, {60, "reward"}, {89.9, "check:0"}, {90.1, "check:1"}, {150.1, "check:1"}}},
      {"a reward alone blocks for 90 s", {{0, "reward"}, {89.9, "check:0"}, {90.1, "check:1"}}},
      {"two rewards: the first restore ends the cooldown", {{0, "reward"}, {30, "reward"}, {90.1, "check:1"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    Global* global = Start();
    const double start = Engine::Time::GameTimeAsDouble();
    for (const auto& step : c.steps) {
      // Steps the distance left to the planned moment, measured from the actual game time, so
      // rounding to whole frames doesn't add up over a case.
      StepSeconds(start + step.at - Engine::Time::GameTimeAsDouble());
      const std::string what = step.what;
      if (what == "inter") {
        EXPECT_TRUE(Interstitial(global));
      } else if (what == "reward") {
        global->ShowRewarded("RW_CONTINUE", nullptr);
        // The cooldown starts with the reward, not with the request, so both happen at the same
        // moment here.
        ads.GrantReward();
      } else {
        EXPECT_EQ(global->InterstitialCooldownReady(), what == "check:1") << "at " << step.at;
      }
    }
    // Each case gets its own world. gtest adds its own SetUp before the body and TearDown after
    // it, so the fixture must bear both being run twice in a row.
    TearDown();
  }
}

TEST_F(GlobalTest, CooldownRestoresWaitWhileGameTimeStandsStill) {
  Global* global = Start();
  Interstitial(global);
  Engine::Time::SetTimeScale(0);
  // None of these 200 stepped seconds counts towards the 90, because the game clock stands still.
  StepSeconds(200);
  EXPECT_FALSE(global->InterstitialCooldownReady());
  Engine::Time::SetTimeScale(1);
  StepSeconds(90.1);
  EXPECT_TRUE(global->InterstitialCooldownReady());
}

TEST_F(GlobalTest, WithoutAReadyRewardedAdTheToastSaysSoAndNothingIsGranted) {
  Global* global = Start();
  ads.rewardedReady = false;
  int received = 0;
  global->ShowRewarded("RW_HINT", Counter(received));
  EXPECT_EQ(TolpaArrow::ToastManager::Instance()->LastMessage(), "Ad not ready!");
  EXPECT_EQ(received, 0);
  // Readiness is checked first, so the request doesn't reach the service.
  EXPECT_TRUE(ads.calls.empty());
}

TEST_F(GlobalTest, AGrantedRewardCountsTheDayAndBlocksInterstitialsAClosedOneDoesNothing) {
  Global* global = Start();
  int received = 0;
  global->ShowRewarded("RW_CONTINUE", Counter(received));
  EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowRewardedVideo RW_CONTINUE"});
  EXPECT_EQ(received, 0);  // not before the ad reports its reward
  // Dropping the parked callback plays an ad closed early. The request alone has then changed
  // neither the cooldown nor the day's count.
  ads.pendingReward = nullptr;  // closed without a reward
  EXPECT_TRUE(global->InterstitialCooldownReady());
  EXPECT_EQ(Player().rewardedAdWatchedToday, 0);

  global->ShowRewarded("RW_CONTINUE", Counter(received));
  ads.GrantReward();
  EXPECT_EQ(received, 1);
  EXPECT_EQ(Player().rewardedAdWatchedToday, 1);
  EXPECT_FALSE(global->InterstitialCooldownReady());
}

TEST_F(GlobalTest, TheBannerShowsFromItsMinimumLevelNumberWhileSwitchedOn) {
  struct Case {
    int currentLevel;
    int minimumLevel;
    bool enabled;
    bool show;
    bool showing;
  };
  // The minimum is compared with the level number counted from one: current level 4 is number 5,
  // which passes a minimum of 5 and fails 6, and current level 0 passes a minimum of 1.
  const Case cases[] = {{4, 5, true, true, true},   {4, 6, true, true, false}, {0, 1, true, true, true},
                        {9, 5, false, true, false}, {9, 5, true, false, false}};
  for (const auto& c : cases) {
    SetUp();
    Global* global = Start();
    // Set after Start, which loads the saved data and the settings.
    Player().currentLevel = c.currentLevel;
    Configurations::remoteConfig().miniumLevelsForBanner.value = c.minimumLevel;
    Configurations::remoteConfig().bannerEnable.value = c.enabled;
    // Removes the calls left over from start-up and from the cases before, so one entry is
    // expected below.
    ads.calls.clear();
    global->ShowBanner(c.show);
    EXPECT_EQ(global->bannerIsShowing, c.showing) << c.currentLevel << " / " << c.minimumLevel;
    EXPECT_EQ(ads.calls, std::vector<std::string>{c.showing ? "ShowBanner" : "HideBanner"});
    TearDown();
  }
}

TEST_F(GlobalTest, AdRequestsWithoutAnAdServiceFailWithTheLocatorsError) {
  // The fixture has already been set up with ads, so it is set up again to get a world without the
  // service.
  withAds = false;
  SetUp();
  Global* global = Start();
  EXPECT_THROW(global->ShowInterstitial("FA_REPLAY", nullptr), Quarn::ArgumentException);
  EXPECT_THROW(global->ShowRewarded("RW_HINT", nullptr), Quarn::ArgumentException);
  EXPECT_THROW(global->ShowBanner(true), Quarn::ArgumentException);
}

TEST_F(GlobalTest, SavesOnPauseResumeAndQuitUnlessBypassed) {
  Global* global = Start();
  auto& store = Platform::Prefs::Store();
  ASSERT_TRUE(DataManager::Instance().Loaded());
  // Deleted before each event, so finding the key afterwards proves that this very event saved.
  store.DeleteKey("SaveData");
  World().SetPaused(true);
  EXPECT_TRUE(store.HasKey("SaveData"));
  store.DeleteKey("SaveData");
  World().SetPaused(false);
  EXPECT_TRUE(store.HasKey("SaveData"));

  store.DeleteKey("SaveData");
  global->bypassSavingThisSession = true;
  World().SetPaused(true);
  World().SetPaused(false);
  // The bypass also holds back a direct save, not just those from the pause and resume events.
  DataManager::Instance().Save();
  EXPECT_FALSE(store.HasKey("SaveData"));

  global->bypassSavingThisSession = false;
  World().Quit();
  EXPECT_TRUE(store.HasKey("SaveData"));  // the globals still answer during the quit save
}

// A second globals object (one placed in a scene that loads later, say) is destroyed before it starts, so
// it never loads the saved data over the progress this run has not saved yet.
TEST_F(GlobalTest, ADuplicateNeverStartsAndNeverReloadsTheSaveData) {
  Global* global = Start();
  // Leaves a stored record whose level differs from the 7 set next, so a reload by the duplicate
  // would show as a lost level.
  DataManager::Instance().Save();
  Player().currentLevel = 7;  // not saved yet
  auto* duplicate = Engine::Node::Create("Global")->AddComponent<Global>();
  // Turns false once the component is destroyed, which the plain pointer could not tell.
  const Engine::Ref<Global> watched(duplicate);
  Step();
  EXPECT_FALSE(watched) << "destroyed at the end of its first frame";
  EXPECT_EQ(Player().currentLevel, 7);
  EXPECT_EQ(Global::Instance(), global);
  EXPECT_EQ(Global::Existing(), global);
  EXPECT_EQ(World().FindObjectsOfType<Global>().size(), 1u);
}

TEST_F(GlobalTest, StartingLoadsTheSaveDataAndWaitsWithoutLimitForTheRemoteData) {
  // The packaged minimum is 5 and a new player is at level number 1, so the banner can appear only
  // if this fetched value was applied.
  remote.values["minimum_level_for_banner"] = "1";
  int completions = 0;
  Configurations::RegisterOnInitComplete([&] { ++completions; });
  Start();
  EXPECT_TRUE(DataManager::Instance().Loaded());
  EXPECT_EQ(Player().dayAndSession.sessionCount, 1);
  // Two minutes without data must neither complete the start-up nor fall back to the asset values.
  StepSeconds(120);
  EXPECT_FALSE(Configurations::IsInitialized());
  EXPECT_TRUE(ads.calls.empty());  // no banner decision yet

  remote.fetched = true;
  StepFrames(2);
  EXPECT_TRUE(Configurations::IsInitialized());
  EXPECT_EQ(Configurations::BANNER_MINIMUM_LEVEL(), 1);
  EXPECT_EQ(ads.calls, std::vector<std::string>{"ShowBanner"});
  // Further frames must not repeat the completion or the banner decision.
  StepSeconds(5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(ads.calls.size(), 1u);
}

TEST_F(GlobalTest, WithoutRemoteConfigurationTheAssetValuesStayAndNoBannerIsAskedFor) {
  Start(false);
  StepSeconds(5);
  EXPECT_FALSE(Configurations::IsInitialized());
  EXPECT_TRUE(ads.calls.empty());
  // The failed look-up ends in the log instead of reaching the caller, and appears once although
  // five seconds of frames follow.
  EXPECT_EQ(log.Count(LogKind::Exception, "Could not resolve type 'TolpaArrow.Runtime.CoreSystem.ITolpaArrowRemoteConfig'"), 1);
  EXPECT_EQ(Configurations::BANNER_MINIMUM_LEVEL(), 5);
}

TEST_F(GlobalTest, InCloudModeTheLocalDataIsAcceptedAfterFifteenSecondsOfGameTime) {
  // Replaces the copied settings file before Start, when the data manager reads it.
  WriteSetting("DataManager", R"({"playerPrefKey": "SaveData", "saveType": 2, "dataContainers": ["PlayerData"]})");
  Start();
  auto& data = DataManager::Instance();
  ASSERT_TRUE(data.Loaded());
  EXPECT_FALSE(data.CloudLoaded());  // no cloud profile answers
  Engine::Time::SetTimeScale(0);
  StepSeconds(30);
  EXPECT_FALSE(data.CloudLoaded());
  Engine::Time::SetTimeScale(1);
  // The 30 s with time stopped don't count, so 14.9 s is still short of the limit and the next 0.2
  // s passes it.
  StepSeconds(14.9);
  EXPECT_FALSE(data.CloudLoaded());
  StepSeconds(0.2);
  EXPECT_TRUE(data.CloudLoaded());
}

TEST_F(GlobalTest, TheLevelSwitchesFollowTheGlobalsAndTheTunableValue) {
  const TolpaArrow::GlobalLevelSwitches switches;
  EXPECT_TRUE(switches.UseLevelOverrides());
  // Asking for the switches must not create the globals; without them, level overrides count as
  // on.
  EXPECT_EQ(Global::Existing(), nullptr);
  Global* global = Start();
  EXPECT_TRUE(switches.UseLevelOverrides());
  global->useLevelOverrides = false;
  EXPECT_FALSE(switches.UseLevelOverrides());
  EXPECT_EQ(switches.HandcraftedLevelActive(), 0);
  // Changed while the same switches object is in use, so the value is read at each call and not
  // kept from its creation.
  Configurations::remoteConfig().handcraftedLevelActive.value = 1;
  EXPECT_EQ(switches.HandcraftedLevelActive(), 1);
}

TEST_F(GlobalTest, TheBootstrapperFixesTheFrameRateAndStartsTheAdService) {
  // A different rate first, so that the 60 below must come from the bootstrapper.
  Engine::Time::SetTargetFrameRate(30);
  Engine::Node::Create("Bootstrap")->AddComponent<TolpaArrow::GameBootstrapper>();
  // Checked before any frame has run: the rate is set as the component is added, while the ad
  // service's Init waits for the first step.
  EXPECT_EQ(Engine::Time::TargetFrameRate(), 60);
  EXPECT_TRUE(ads.calls.empty());
  Step();
  EXPECT_EQ(ads.calls, std::vector<std::string>{"Init"});
}

TEST_F(GlobalTest, TheDemoComponentReadsTheKKeyAndDoesNothingWithIt) {
  Engine::Node* node = Engine::Node::Create("Demo");
  node->AddComponent<TolpaArrow::Demo>();
  Step();
  // Drops what start-up logged, so the total below covers the key press alone.
  log.Clear();
  Engine::Input::InjectKeyDown(Engine::KeyCode::K);
  StepFrames(3);
  Engine::Input::InjectKeyUp(Engine::KeyCode::K);
  Step();
  EXPECT_EQ(log.Total(), 0);
  EXPECT_TRUE(ads.calls.empty());
  EXPECT_EQ(node->ChildCount(), 0u);
  EXPECT_EQ(node->Components().size(), 1u);
}

}  // namespace
