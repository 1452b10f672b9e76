// The globals' ad requests end to end, through the default ad provider and through the mediation master's
// bid-floor provider on the simulated mediation SDK, over thousands of randomised SDK outcomes and time
// scales (0 included): every interstitial request runs its close callback exactly once, whatever happens
// (no provider yet, no ad, shown and closed, a failed display), and a rewarded request runs its reward at
// most once, and only inside a completed view.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "FakeRemoteConfig.h"
#include "GameSettings.h"
#include "Platform/SeededRandom.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/QuarnAd_MediationMaster.h"
#include "Quarn/QuarnModule.h"
#include "Quarn/Tracking/IRemoteConfig.h"
#include "Support/SimulatedSdkTest.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace {

namespace Mediation = Platform::Sdk::Mediation;
using Platform::SeededRandom;
using Quarn::Advertisement::Mediation::AdService_MediationDefault;
using TolpaArrow::Global;

constexpr const char* IDS = R"({"android": {"interstitialId": "inter", "rewardedVideoId": "reward", "bannerId": "banner"}})";

// The bid-floor mode's remote values: ladders of three and two floors.
constexpr const char* BIDFLOOR_DATA = R"({"BidfloorConfig": {
    "Interstitial": {"DefaultId": "inter", "BidfloorIds": ["inter-f3", "inter-f1", "inter-f2"]},
    "Rewarded": {"DefaultId": "reward", "BidfloorIds": ["reward-f2", "reward-f1"]}, "Banner": "banner"}})";
constexpr const char* BIDFLOOR_TABLE = "INTER_1,inter-f1,2\nINTER_2,inter-f2,4\nINTER_3,inter-f3,8\nREWARD_1,reward-f1,4\nREWARD_2,reward-f2,8";
const char* const UNIT_IDS[] = {"inter", "reward", "inter-f1", "inter-f2", "inter-f3", "reward-f1", "reward-f2"};

// The SDK's remote values, served at once: the comparison switch, and the bid-floor mode when asked for.
class ServedValues : public Quarn::IRemoteConfig {
 public:
  bool IsDataFetched() const override { return true; }
  std::string GetRemoteConfigData(std::string_view key, std::string_view fallback) override {
    if (key == "compare_with_inter_when_show_rewarded_permission") return compare;
    if (!bidfloor) return std::string(fallback);
    if (key == "ad_provider_key") return "MediationBidfloorSuper";
    if (key == "ad_mediation_data") return BIDFLOOR_DATA;
    if (key == "ad_unit_floor_table") return BIDFLOOR_TABLE;
    return std::string(fallback);
  }
  std::string compare = "0";
  bool bidfloor = false;
};

struct Request {
  bool rewarded = false;
  int closes = 0;
  int rewards = 0;
  int rewardsOutsideAView = 0;
};

class GlobalAdsEndToEndTest : public TestSupport::SimulatedSdkTest {
 protected:
  void SetUp() override {
    SimulatedSdkTest::SetUp();
    Quarn::RegisterQuarnTypes();
    TolpaArrow::RegisterTolpaArrowTypes();
    RemoteTests::CopyGameSettings(assets.Path());
    WriteSetting("AdConfig_MediationDefault", IDS);
    World().AddFrameHook(Engine::FramePhase::HostQueue,
                         [] { Mediation::MediationSdk::Default().Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
    Quarn::Advertisement::Mediation::AdEventLog::SetOutput([](const std::string&) {});
    remote.fetched = false;  // the tunable values keep their asset values: 90 s cooldowns
    TolpaArrow::ITolpaArrowRemoteConfig::Register(&remote);
  }

  static Mediation::SimulationSettings RandomMarket(SeededRandom& random) {
    Mediation::SimulationSettings settings;
    settings.seed = static_cast<std::uint32_t>(random.Next());
    settings.initLatency = random.NextDouble(0, 2);
    settings.displayLatency = random.NextDouble(0, 0.3);
    settings.interstitialSeconds = random.NextDouble(0.2, 3);
    settings.rewardedSeconds = random.NextDouble(0.2, 4);
    settings.closeAfterRewardSeconds = random.NextDouble(0, 1);
    for (auto* market : {&settings.interstitial, &settings.rewarded}) {
      market->fillRate = random.NextDouble(0.2, 1);
      market->minLatency = 0.0;
      market->maxLatency = random.NextDouble(0, 3);
    }
    return settings;
  }

  // One run: a random market and scripts, requests at random moments under changing time scales, then
  // time to let every ad end. Answers the requests with what each received.
  std::vector<Request> Trial(std::uint64_t seed, int requests, bool bidfloor = false) {
    SetUp();
    SeededRandom random(seed);
    auto& sdk = Mediation::MediationSdk::Default();
    sdk.SetSimulation(RandomMarket(random));
    for (const char* id : UNIT_IDS) {
      std::vector<Mediation::LoadStep> loads;
      std::vector<Mediation::EShowOutcome> shows;
      for (int i = 0; i < 40; ++i) {
        const int pick = random.NextBelow(10);
        loads.push_back(pick < 6 ? Mediation::LoadStep::Fill() : pick < 9 ? Mediation::LoadStep::NoFill() : Mediation::LoadStep::Hang());
        shows.push_back(static_cast<Mediation::EShowOutcome>(random.NextBelow(4)));  // every outcome that ends by itself
      }
      sdk.ScriptLoads(id, loads);
      sdk.ScriptShows(id, shows);
    }
    served.compare = random.NextBelow(2) ? "1" : "0";
    served.bidfloor = bidfloor;
    Quarn::IRemoteConfig::Register(&served);

    // A reward counts as inside a completed view when it runs within the SDK's reward callback or within
    // the hidden callback of an interstitial (which stands in for a rewarded ad only once displayed). The
    // markers go round the ad module's own listeners: set before them, cleared after them.
    bool inView = false;
    int rewardCallbacks = 0;
    auto& rewarded = sdk.Rewarded();
    auto& interstitial = sdk.Interstitial();
    rewarded.OnAdReceivedRewardEvent.Add([&](const std::string&, const Mediation::Reward&, const Mediation::AdInfoPtr&) {
      inView = true;
      ++rewardCallbacks;
    });
    interstitial.OnAdHiddenEvent.Add([&](const std::string&, const Mediation::AdInfoPtr&) { inView = true; });

    Quarn::AdServiceBase* service = nullptr;
    if (bidfloor) {
      service = Engine::Node::Create("Ads")->AddComponent<Quarn::Advertisement::Mediation::QuarnAd_MediationMaster>();
    } else {
      service = Engine::Node::Create("Ads")->AddComponent<AdService_MediationDefault>();
    }
    Global* global = Global::Instance();
    TolpaArrow::PlayerData::Instance().skipAllAd = false;

    std::vector<std::unique_ptr<Request>> made;
    const auto request = [&] {
      auto made1 = std::make_unique<Request>();
      Request* r = made1.get();
      r->rewarded = random.NextBelow(2) == 1;
      if (r->rewarded) {
        global->ShowRewarded(random.NextBelow(2) ? "RW_HINT" : "RW_CONTINUE", [r, &inView] {
          ++r->rewards;
          if (!inView) ++r->rewardsOutsideAView;
        });
      } else {
        const char* placements[] = {"FA_END_LEVEL", "FA_REPLAY", "FA_FAIL_LEVEL"};
        global->ShowInterstitial(placements[random.NextBelow(3)], [r] { ++r->closes; });
      }
      made.push_back(std::move(made1));
    };
    // A few before the service has a provider at all.
    for (int early = random.NextBelow(3); early > 0; --early) request();
    service->Init();
    rewarded.OnAdReceivedRewardEvent.Add([&](const std::string&, const Mediation::Reward&, const Mediation::AdInfoPtr&) { inView = false; });
    interstitial.OnAdHiddenEvent.Add([&](const std::string&, const Mediation::AdInfoPtr&) { inView = false; });

    const float scales[] = {1, 0, 0.5f, 3};
    for (int i = 0; i < requests; ++i) {
      if (random.NextBelow(4) == 0) Engine::Time::SetTimeScale(scales[random.NextBelow(4)]);
      if (random.NextBelow(3) == 0) global->SetInterstitialCooldownReady(true);
      request();
      const int frames = random.NextBelow(40);
      for (int f = 0; f < frames; ++f) Step(random.NextBelow(2) ? 0.1 : FRAME);
    }
    Engine::Time::SetTimeScale(1);
    StepSeconds(30, 0.1);  // every ad on screen ends by itself

    int rewards = 0;
    std::vector<Request> outcome;
    for (const auto& request : made) {
      rewards += request->rewards;
      outcome.push_back(*request);
    }
    EXPECT_GE(rewards, rewardCallbacks) << "seed " << seed << ": a rewarded ad's reward reached no request";
    return outcome;
  }

  // Trials of the provider: every interstitial request closed once, every reward inside a completed view.
  void CheckTrials(bool bidfloor) {
    int interstitials = 0, rewardedRequests = 0, rewards = 0;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
      const auto requests = Trial(seed, 30, bidfloor);
      for (std::size_t i = 0; i < requests.size(); ++i) {
        const Request& r = requests[i];
        SCOPED_TRACE("seed " + std::to_string(seed) + ", request " + std::to_string(i));
        if (r.rewarded) {
          ++rewardedRequests;
          rewards += r.rewards;
          EXPECT_LE(r.rewards, 1);
          EXPECT_EQ(r.rewardsOutsideAView, 0);
          EXPECT_EQ(r.closes, 0);
        } else {
          ++interstitials;
          EXPECT_EQ(r.closes, 1);
          EXPECT_EQ(r.rewards, 0);
        }
      }
      if (HasFailure()) break;
    }
    // The randomness reached every path: many requests of each kind, and many of the rewarded ones paid.
    EXPECT_GT(interstitials, 1000);
    EXPECT_GT(rewardedRequests, 1000);
    EXPECT_GT(rewards, 100);
  }

  RemoteTests::FakeRemoteConfig remote;
  ServedValues served;
};

TEST_F(GlobalAdsEndToEndTest, EveryInterstitialClosesOnceAndEveryRewardFollowsACompletedView) { CheckTrials(false); }

TEST_F(GlobalAdsEndToEndTest, TheSameHoldsUnderTheMastersBidfloorProvider) { CheckTrials(true); }

}  // namespace
