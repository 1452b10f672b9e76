// The bid-floor ladder on the stepped clock with the scripted SDK: the default unit kept loaded with its
// back-off, rounds from a few floors above the default unit's eCPM downwards after the 2 s delay and
// after closes, the round's end at the first fill, the watchdog of a hanging load and the stall after
// it, the ready unit with the highest eCPM shown, and the units' make-up (prices, order, labels).
#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/ArgumentException.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/IAdInterstitialLoadPermission.h"
#include "Quarn/Advertisement/Mediation/AdRevenueLoadedProvider.h"
#include "Quarn/Advertisement/Mediation/InterstitialBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/RewardedBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Platform::Sdk::Mediation::EShowOutcome;
using Platform::Sdk::Mediation::LoadStep;
using Quarn::EAdFormat;

// Binary-exact floors, so prices compare exactly.
const char* const TABLE =
    "INTER_1,f05,0.5\nINTER_2,f1,1\nINTER_3,f2,2\nINTER_4,f4,4\nINTER_5,f8,8\n"
    "REWARD_1,r2,2\nREWARD_2,r4,4\n";

class Refusal : public Quarn::IAdInterstitialLoadPermission {
 public:
  bool CanLoad() const override { return allowed; }
  bool allowed = false;
};

class BidfloorLadderTest : public AdsTests::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Quarn::IRemoteConfig::Register(&remote);
    WaterfallManager::Parse(TABLE);
    InitialiseSdk();
  }
  static BFSuperAdUnitConfig Config(std::vector<std::string> floors = {"f4", "f05", "f8", "f1", "f2"}, int loadCount = 3) {
    BFSuperAdUnitConfig config;
    config.DefaultId = "d";
    config.BidfloorIds = std::move(floors);
    config.BidFloorLoadCount = loadCount;
    return config;
  }
  InterstitialBidfloorSuper& Start(const BFSuperAdUnitConfig& config) {
    start = Engine::Time::GameTimeAsDouble();
    ladder = std::make_unique<InterstitialBidfloorSuper>();
    ladder->Init(&config);
    Watch();
    return *ladder;
  }
  // A new run: fresh static state, SDK and ladder.
  void StaticReset() {
    ladder.reset();
    TearDown();
    SetUp();
    counts.clear();
    requests.clear();
  }
  double Now() const { return Engine::Time::GameTimeAsDouble() - start; }
  // Steps `seconds` of game time in frames of `dt`, noting each load request with its time.
  void Run(double seconds, double dt = FRAME) {
    const double end = Engine::Time::GameTimeAsDouble() + seconds - 1e-9;
    while (Engine::Time::GameTimeAsDouble() < end) {
      Step(dt);
      Watch();
    }
  }
  void Watch() {
    for (const auto& unit : Sdk().Units()) {
      int& seen = counts[unit.adUnitId];
      for (; seen < unit.requests; ++seen) requests.emplace_back(unit.adUnitId, Now());
    }
  }
  // The requests so far as "<id>@<seconds, cut to tenths>", cleared when taken. Answers of 0 latency
  // come a frame later, so one round's requests share their tenth.
  std::vector<std::string> Take() {
    std::vector<std::string> texts;
    for (const auto& [id, time] : std::exchange(requests, {})) {
      texts.push_back(id + "@" + Platform::Format("{0:F1}", std::floor(time * 10 + 1e-6) / 10));
    }
    return texts;
  }

  AdsTests::FakeRemoteConfig remote;
  std::unique_ptr<InterstitialBidfloorSuper> ladder;
  std::map<std::string, int> counts;
  std::vector<std::pair<std::string, double>> requests;
  double start = 0;
};

TEST_F(BidfloorLadderTest, TheUnitsAreTheDefaultAndTheFloorsInAscendingOrderWithTheirLabels) {
  auto config = Config({"f4", "nowhere", "f05", "f8", "f1", "f2", ""});
  Start(config);
  const auto units = ladder->AllIds();
  std::vector<std::string> made;
  for (const AdUnit* unit : units) made.push_back(unit->Identifier() + " " + unit->AdId() + " " + Platform::ToText(unit->BidPrice()));
  // Ids without a table entry are priced 0; equal prices keep the configuration's order; the empty id
  // makes no unit (and one error line).
  EXPECT_EQ(made, (std::vector<std::string>{"InterstitialDefault d 0", "InterstitialBidfloor0_0.00 nowhere 0",
                                            "InterstitialBidfloor2_0.50 f05 0.5", "InterstitialBidfloor3_1.00 f1 1",
                                            "InterstitialBidfloor4_2.00 f2 2", "InterstitialBidfloor5_4.00 f4 4",
                                            "InterstitialBidfloor6_8.00 f8 8"}));
  EXPECT_EQ(log.Count(LogKind::Error, "Ad unit ID is null or empty for identifier: InterstitialBidfloor1_0.00"), 1);
  EXPECT_EQ(ladder->BidfloorAdUnits().size(), 6u);
  EXPECT_FLOAT_EQ(ladder->BidfloorAdUnits()[0]->EditorLoadFailChange(), 0.5f);
  EXPECT_FLOAT_EQ(ladder->BidfloorAdUnits()[5]->EditorLoadFailChange(), 0.5f + 0.5f * 6 / 7);
  // The SDK's own retries are off for each floor unit, not for the default one.
  for (const auto& unit : Sdk().Units()) {
    const bool off = unit.extraParameters.count("disable_auto_retries") && unit.extraParameters.at("disable_auto_retries") == "true";
    EXPECT_EQ(off, unit.adUnitId != "d") << unit.adUnitId;
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0"}));  // the first default load comes at Init

  StaticReset();
  auto retrying = Config({"f2"});
  retrying.BidFloorAutoRetry = true;
  Start(retrying);
  for (const auto& unit : Sdk().Units()) EXPECT_TRUE(unit.extraParameters.empty()) << unit.adUnitId;
}

TEST_F(BidfloorLadderTest, ARoundTriesTopDownFromAFewFloorsAboveTheDefaultEcpmTwoSecondsAfterItsLoad) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0.5)});  // eCPM 1.5, loaded half a second after Init
  for (const char* id : {"f8", "f4", "f2", "f1", "f05"}) Sdk().ScriptLoads(id, {LoadStep::NoFill(0)});
  Start(Config());
  Run(5);
  // bottom = the first floor above 1.5 (2), top = bottom + 3 - 1 (8); every floor fails, the round ends.
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f8@2.5", "f4@2.5", "f2@2.5"}));
  EXPECT_FALSE(ladder->IsBidfloorRoundInProgress());
  EXPECT_TRUE(ladder->IsBidfloorLoadingAllowed());
  EXPECT_FALSE(ladder->IsBidfloorLoading());
  EXPECT_EQ(ladder->CurrentBidfloorBottomIndex(), 2);
  // A round that failed everywhere is not repeated by the 60 s checks, which find the default ready.
  Run(130, 0.25);
  EXPECT_TRUE(Take().empty());
}

TEST_F(BidfloorLadderTest, TheFirstFillEndsTheRoundTheBestUnitShowsAndItsCloseStartsTheNextRoundAtOnce) {
  AdRevenueLoadedProvider::Init();
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
  Sdk().ScriptLoads("f8", {LoadStep::NoFill(0), LoadStep::NoFill(0)});
  Sdk().ScriptLoads("f4", {LoadStep::Fill(0.0045, 0)});
  Start(Config());
  Run(2.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f8@2.0", "f4@2.0"}));
  EXPECT_FALSE(ladder->IsBidfloorRoundInProgress());
  EXPECT_DOUBLE_EQ(*AdRevenueLoadedProvider::GetLastRevenueLoaded(EAdFormat::Interstitial), 4.5);  // the latest load's eCPM
  // With a ladder unit ready, no further round starts: the cache holds one.
  Run(120, 0.25);
  EXPECT_TRUE(Take().empty());

  // The ready unit with the highest eCPM shows: the floor unit at 4.5 before the default unit at 1.5.
  int closed = 0;
  double closedAt = 0;
  ASSERT_TRUE(ladder->Show([&] {
    ++closed;
    closedAt = Now();
  }));
  Run(0.5);
  ASSERT_TRUE(Sdk().FullscreenAd().has_value());
  EXPECT_EQ(Sdk().FullscreenAd()->info->adUnitIdentifier, "f4");
  Sdk().ScriptLoads("f4", {LoadStep::NoFill(0)});
  Sdk().ScriptLoads("f2", {LoadStep::NoFill(0)});
  Run(2.1);  // the interstitial runs 2 s; its close starts a round at once, the default unit still ready
  EXPECT_EQ(closed, 1);
  const auto after = std::exchange(requests, {});
  ASSERT_EQ(after.size(), 3u);
  EXPECT_EQ(after[0].first, "f8");
  EXPECT_EQ(after[1].first, "f4");
  EXPECT_EQ(after[2].first, "f2");
  EXPECT_NEAR(after[0].second, closedAt, 0.001);  // no delay between the close and the round

  // Now only the default unit is ready: it shows, its close reloads it, and its success starts a round 2 s later.
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0005, 0)});
  for (const char* id : {"f8", "f4", "f2", "f1", "f05"}) Sdk().ScriptLoads(id, {LoadStep::NoFill(0)});
  ASSERT_TRUE(ladder->Show(nullptr));
  Run(2.5);
  EXPECT_EQ(Take().front().substr(0, 2), "d@");
  Run(2.1);
  const auto round = Take();  // above the new eCPM 0.5: 1, 2 and 4
  ASSERT_EQ(round.size(), 3u);
  EXPECT_EQ(round[0].substr(0, 3), "f4@");
  EXPECT_EQ(round[2].substr(0, 3), "f1@");
}

TEST_F(BidfloorLadderTest, WithTheDefaultUnitNotReadyARoundCoversTheCheapestFloors) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0), LoadStep::Hang()});
  for (const char* id : {"f8", "f4", "f2", "f1", "f05"}) Sdk().ScriptLoads(id, {LoadStep::NoFill(0)});
  Start(Config());
  Run(0.1);
  ASSERT_TRUE(ladder->Show(nullptr));  // the default ad goes up before the round's 2 s have passed
  Run(2.0);  // and comes down after them
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f2@2.0", "f1@2.0", "f05@2.0"}));
}

TEST_F(BidfloorLadderTest, AHangingLoadIsGivenUpAfterSixHundredSecondsAndNoRoundStartsUntilAnAdCloses) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
  Sdk().ScriptLoads("f8", {LoadStep::Hang()});
  Start(Config());
  Run(2.1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f8@2.0"}));
  EXPECT_TRUE(ladder->IsBidfloorLoading());
  Run(599, 0.25);
  EXPECT_TRUE(ladder->IsBidfloorLoading());
  Run(1.5, 0.25);
  // The watchdog clears the loading flag and nothing else: the round still counts as under way.
  EXPECT_FALSE(ladder->IsBidfloorLoading());
  EXPECT_FALSE(ladder->IsBidfloorLoadingAllowed());
  EXPECT_TRUE(ladder->IsBidfloorRoundInProgress());
  Run(300, 0.25);
  EXPECT_TRUE(Take().empty());

  // A close allows rounds again: the default reloads and its success starts one 2 s later, which ends
  // at once on the still-loading top unit.
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
  ASSERT_TRUE(ladder->Show(nullptr));
  Run(5);
  const auto after = Take();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].substr(0, 2), "d@");
  EXPECT_TRUE(ladder->IsBidfloorLoadingAllowed());
  EXPECT_FALSE(ladder->IsBidfloorRoundInProgress());
}

TEST_F(BidfloorLadderTest, AnAnswerThatComesAfterItsRoundWasGivenUpDoesNotEndTheNextRound) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
  Sdk().ScriptLoads("f2", {LoadStep::Manual()});
  Start(Config({"f05", "f1", "f2", "f4", "f8"}, 1));
  Run(2.1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f2@2.0"}));
  Run(601, 0.25);  // given up
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.003, 0)});  // eCPM 3: the next round's only floor is 4
  Sdk().ScriptLoads("f4", {LoadStep::Manual()});
  ASSERT_TRUE(ladder->Show(nullptr));
  Run(5);
  ASSERT_EQ(Take().back().substr(0, 3), "f4@");
  ASSERT_TRUE(ladder->IsBidfloorRoundInProgress());
  ASSERT_TRUE(Sdk().CompleteLoad("f2", 0.0025));  // the first round's late answer
  Run(0.1);
  EXPECT_TRUE(ladder->IsBidfloorRoundInProgress());
  EXPECT_TRUE(ladder->IsBidfloorLoading());
  ASSERT_TRUE(Sdk().FailLoad("f4"));
  Run(0.1);
  EXPECT_FALSE(ladder->IsBidfloorRoundInProgress());
}

TEST_F(BidfloorLadderTest, TheLoadCountBoundsARound) {
  const std::pair<int, std::vector<std::string>> cases[] = {
      {1, {"f2@2.0"}}, {2, {"f4@2.0", "f2@2.0"}}, {0, {}}, {-3, {}}, {INT_MAX, {"f8@2.0", "f4@2.0", "f2@2.0"}},
  };
  for (const auto& [count, want] : cases) {
    StaticReset();
    Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
    for (const char* id : {"f8", "f4", "f2", "f1", "f05"}) Sdk().ScriptLoads(id, {LoadStep::NoFill(0)});
    Start(Config({"f4", "f05", "f8", "f1", "f2"}, count));
    Run(2.5);
    auto made = Take();
    made.erase(made.begin());  // the default unit's
    EXPECT_EQ(made, want) << count;
    EXPECT_FALSE(ladder->IsBidfloorRoundInProgress()) << count;
  }
}

TEST_F(BidfloorLadderTest, ADefaultEcpmEqualToAFloorSkipsThatFloorAndFloorsPricedZeroNeverLoad) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.002, 0)});  // eCPM 2, as the floor f2
  for (const char* id : {"f8", "f4", "f2", "x", "y"}) Sdk().ScriptLoads(id, {LoadStep::NoFill(0)});
  Start(Config({"x", "f2", "f4", "y", "f8"}));
  Run(2.5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0", "f8@2.0", "f4@2.0"}));

  // Without a table every floor is 0: the ladder never loads.
  StaticReset();
  WaterfallManager::Parse("");
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.002, 0)});
  Start(Config());
  Run(5);
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@0.0"}));
}

TEST_F(BidfloorLadderTest, DefaultFailuresBackOffAndARefusedLoadCountsAsOne) {
  Sdk().ScriptLoads("d", std::vector<LoadStep>(20, LoadStep::NoFill(0)));
  Start(Config());
  Run(200);
  // Retries after 2, 4, 8, 16, 32, then every 64 s; the 60 s checks ask too, and a failure while a
  // retry waits joins it. Each failure comes a frame after its request.
  const std::vector<double> expected{0, 2, 6, 14, 30, 60, 62, 120, 126, 180, 190};
  const auto times = std::exchange(requests, {});
  ASSERT_EQ(times.size(), expected.size());
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i].second, expected[i], 0.15) << i;
  EXPECT_EQ(ladder->RetryAttemptCount(), 6);
  for (const auto& [failures, delay] : std::vector<std::pair<int, double>>{{1, 2}, {5, 32}, {6, 64}, {7, 64}}) {
    EXPECT_EQ(InterstitialBidfloorSuper::RetryDelay(failures), delay);
  }

  StaticReset();
  Refusal refusal;
  Quarn::IAdInterstitialLoadPermission::Register(&refusal);
  Start(Config());
  Run(40, 0.05);
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(ladder->RetryPending());
  EXPECT_EQ(ladder->RetryAttemptCount(), 5);  // refused at 0, 2, 6, 14 and 30 s
  refusal.allowed = true;
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.0015, 0)});
  Run(25, 0.05);
  // The 60 s check comes before the retry (due at 62), and its success starts a round 2 s later.
  EXPECT_EQ(Take(), (std::vector<std::string>{"d@60.0", "f8@62.0"}));
  EXPECT_EQ(ladder->RetryAttemptCount(), 0);
}

TEST_F(BidfloorLadderTest, EveryShowTakesTheBestReadyUnitAndKeepsItsOwnCloseCallback) {
  Sdk().ScriptLoads("d", {LoadStep::Fill(0.004, 0)});  // eCPM 4
  Sdk().ScriptLoads("f2", {LoadStep::Fill(0.004, 0)});  // also 4: the default unit wins the tie
  Start(Config({"f2"}, 1));
  Run(0.1);
  ASSERT_FALSE(ladder->BidfloorAdUnits()[0]->IsReady());
  Sdk().ScriptLoads("d", std::vector<LoadStep>(5, LoadStep::Hang()));
  ladder->BidfloorAdUnits()[0]->Load(nullptr, nullptr);  // stands in for a round, to tie with the default
  Run(0.1);
  ASSERT_TRUE(ladder->BidfloorAdUnits()[0]->IsReady());

  // Two shows in one frame: the first takes the default unit, the second the floor unit, whose display
  // the SDK refuses while the first ad is up. Each caller's close runs once.
  std::vector<std::string> closes;
  ASSERT_TRUE(ladder->Show([&] { closes.push_back("first"); }));
  ASSERT_TRUE(ladder->Show([&] { closes.push_back("second"); }));
  EXPECT_FALSE(ladder->IsReady());
  Run(0.5);
  EXPECT_EQ(Sdk().FullscreenAd()->info->adUnitIdentifier, "d");
  EXPECT_EQ(closes, (std::vector<std::string>{"second"}));
  Run(2.5);
  EXPECT_EQ(closes, (std::vector<std::string>{"second", "first"}));
  // The refused floor ad is still there, and shows next.
  ASSERT_TRUE(ladder->IsReady());
  ASSERT_TRUE(ladder->Show(nullptr));
  Run(0.5);
  EXPECT_EQ(Sdk().FullscreenAd()->info->adUnitIdentifier, "f2");
  // Nothing ready: nothing shown and nothing run.
  Run(3);
  int runs = 0;
  EXPECT_FALSE(ladder->Show([&] { ++runs; }));
  EXPECT_EQ(runs, 0);
}

TEST_F(BidfloorLadderTest, TheRewardedSideRewardsOnceAfterItsShowAndNothingWhenNothingIsReady) {
  RewardedBidfloorSuper rewarded;
  BFSuperAdUnitConfig config;
  config.DefaultId = "rd";
  config.BidfloorIds = {"r4", "r2"};
  Sdk().ScriptLoads("rd", {LoadStep::Hang()});
  rewarded.Init(&config);
  int rewards = 0;
  EXPECT_FALSE(rewarded.Show([&] { ++rewards; }));
  ASSERT_EQ(rewarded.BidfloorAdUnits().size(), 2u);
  EXPECT_EQ(rewarded.BidfloorAdUnits()[0]->Identifier(), "RewardedVideoBidfloor0_2.00");
  EXPECT_EQ(rewarded.DefaultAdUnit()->Identifier(), "RewardedVideoDefault");
  Sdk().ScriptLoads("r4", {LoadStep::Fill(0.005, 0)});
  rewarded.BidfloorAdUnits()[1]->Load(nullptr, nullptr);
  Run(0.1);
  ASSERT_TRUE(rewarded.Show([&] { ++rewards; }));
  Run(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(BidfloorLadderTest, AConfigurationWithoutADefaultIdIsAMisuse) {
  InterstitialBidfloorSuper provider;
  EXPECT_THROW(provider.Init(nullptr), Quarn::ArgumentException);
  EXPECT_EQ(log.Count(LogKind::Error, "[Provider] Config is null"), 1);
  BFSuperAdUnitConfig config;
  config.BidfloorIds = {"f2"};
  try {
    provider.Init(&config);
    ADD_FAILURE() << "no throw";
  } catch (const Quarn::ArgumentException& e) {
    EXPECT_EQ(std::string(e.what()), "Default ad unit ID cannot be null or empty");
    EXPECT_EQ(e.ParamName(), "config");
  }
  EXPECT_EQ(log.Count(LogKind::Error, "[Provider] DefaultId is null or empty"), 1);
  EXPECT_TRUE(provider.AllIds().empty());
  EXPECT_EQ(provider.LoadCount(), 0);
}

}  // namespace
