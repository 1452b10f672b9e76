// The default provider on the stepped clock with the scripted SDK: its start-up, the units kept loaded
// (first load, 60 s checks, the back-off, the reload after a close), the rewarded comparison with the
// interstitial, the stand-alone service, and the ad_track records of a whole interstitial.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"
#include "Quarn/Advertisement/IDirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/AdMediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationDefault.h"
#include "Quarn/Advertisement/Mediation/CompareWithInterWhenShowRewardedPermission.h"
#include "Quarn/Advertisement/Mediation/IDebuggerInterstitialProvider.h"
#include "Quarn/Advertisement/Mediation/IDebuggerRewardProvider.h"
#include "Quarn/Advertisement/Mediation/InterstitialDefault.h"
#include "Quarn/Advertisement/Mediation/RewardVideoDefault.h"
#include "Quarn/EventBus/EventBinding.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/MediationInitializedEvent.h"
#include "Quarn/Tracking/AdTrack.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Platform::Sdk::Mediation::EShowOutcome;
using Platform::Sdk::Mediation::LoadStep;
using Quarn::EAdFormat;

// Drives the provider through whole ad lives (load, show, close, reload) by stepping the clock and
// comparing request counts, callbacks and tracking records with the script given to the SDK.
// Scripts are set before Start, because the units ask for their first ad as soon as the SDK has
// answered. The comparison tests build on the same fixture and boil a run down to one string:
// which ad was displayed and whether the reward came. The service tests check where the ids come
// from and leave the provider's own behaviour to the others.
const Quarn::AdUnitData IDS{"inter-1", "reward-1", "banner-1", ""};

class AdMediationDefaultTest : public AdsTests::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Quarn::IRemoteConfig::Register(&remote);
  }
  // Starts the provider and lets the SDK initialise.
  AdMediationDefault& Start(bool initialise = true) {
    // The ids are assigned before Init, since the units are created from them once the SDK
    // answers. Passing false skips the 0.2 s in which that happens, leaving the provider started
    // but unanswered.
    provider = std::make_unique<AdMediationDefault>();
    provider->ADUnitData = IDS;
    provider->Init();
    if (initialise) StepSeconds(0.2);
    return *provider;
  }
  int Requests(const std::string& id) const {
    for (const auto& unit : Sdk().Units()) {
      if (unit.adUnitId == id) return unit.requests;
    }
    // A unit the SDK has not seen yet counts as 0 requests, so this can be called before start-up
    // is over.
    return 0;
  }
  // The game times at which the unit asked the SDK for an ad, until `seconds` of game time.
  std::vector<double> RequestTimes(const std::string& id, double seconds) {
    std::vector<double> times;
    // Starts from the present count, so requests made before the call are not reported.
    int seen = Requests(id);
    while (Engine::Time::GameTimeAsDouble() < seconds) {
      Step();
      // Adds one time per new request, so two requests within one step give two equal times and
      // neither is lost. The times are no finer than one step.
      for (int now = Requests(id); seen < now; ++seen) times.push_back(Engine::Time::GameTimeAsDouble());
    }
    return times;
  }

  // Registered by address in SetUp and declared before the provider, so it is still alive while
  // the provider is destroyed.
  AdsTests::FakeRemoteConfig remote;
  std::unique_ptr<AdMediationDefault> provider;
  std::vector<std::string> calls;
};

TEST_F(AdMediationDefaultTest, StartUpRecordsTheProviderRegistersItsHelpersAndStartsTheSdk) {
  WriteSetting("AdsTestDevicesProvider", R"({"testDevices": ["device-7"]})");
  int initialised = 0;
  auto binding = std::make_shared<Quarn::EventBinding<Quarn::MediationInitializedEvent>>([&] { ++initialised; });
  Quarn::EventBus<Quarn::MediationInitializedEvent>::Register(binding);
  // Started without stepping the clock, so the checks that follow see what Init does by itself.
  AdMediationDefault& ads = Start(false);
  EXPECT_EQ(Quarn::AdStatic::CurrentAdProvider(), Quarn::EAdProvider::MediationDefault);
  EXPECT_EQ(analytics.properties, (std::vector<std::string>{"ad_provider=mediation_default"}));
  EXPECT_TRUE(Quarn::IAdFullScreenShowingState::Exist());
  EXPECT_TRUE(Quarn::IDirectBiddingIdsProvider::Exist());
  EXPECT_EQ(IDebuggerInterstitialProvider::Global(), &ads);
  EXPECT_EQ(IDebuggerRewardProvider::Global(), &ads);
  EXPECT_EQ(Sdk().TestDeviceAdvertisingIds(), (std::vector<std::string>{"device-7"}));
  EXPECT_TRUE(Sdk().HasUserConsent());
  EXPECT_FALSE(Sdk().DoNotSell());

  // Before the SDK answers: nothing ready, nothing shown, no banner, empty console lists.
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  bool closed = false;
  // Refused before the SDK is up, yet the close callback has run by the time the call returns, so
  // a game waiting for the close goes on.
  EXPECT_FALSE(ads.ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(closed);
  // Nothing is kept for later: calls is still empty once the SDK has started.
  ads.ShowRewardedVideo([&] { calls.push_back("reward"); });
  ads.ShowBanner();
  EXPECT_TRUE(IDebuggerInterstitialProvider::Global()->Ids().empty());
  EXPECT_EQ(initialised, 0);

  StepSeconds(0.2);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(Sdk().Banners().empty());  // the banner asked for before the SDK was up is not remembered
  ASSERT_EQ(IDebuggerInterstitialProvider::Global()->Ids().size(), 1u);
  EXPECT_EQ(IDebuggerInterstitialProvider::Global()->Ids()[0]->AdId(), "inter-1");
  EXPECT_EQ(IDebuggerRewardProvider::Global()->Ids()[0]->AdId(), "reward-1");
  // Each unit asks for an ad at once, and has it half a second later.
  EXPECT_EQ(Requests("inter-1"), 1);
  EXPECT_EQ(Requests("reward-1"), 1);
  StepSeconds(0.5);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_TRUE(ads.IsRewardedVideoReady());
}

TEST_F(AdMediationDefaultTest, FailedLoadsBackOffTwoFourEightUpToSixtyFourWithOneRetryAtATime) {
  // Twenty refusals are more than the 11 requests that fit into 200 s, so the script does not run
  // out.
  Sdk().ScriptLoads("inter-1", std::vector<LoadStep>(20, LoadStep::NoFill(0)));
  Start(false);
  const std::vector<double> times = RequestTimes("inter-1", 200);
  // From the first request: retries after 2, 4, 8, 16, 32 s, then every 64 s; the 60 s checks ask too,
  // and their failure, while a retry is waiting, joins that retry instead of starting a second chain.
  const std::vector<double> expected{0, 2, 6, 14, 30, 60, 62, 120, 126, 180, 190};
  ASSERT_EQ(times.size(), expected.size());
  // Traced: the fifth failure, at 30 s, sets a retry for 62 s. The check at 60 s fails meanwhile
  // and changes nothing. The sixth failure, at 62 s, waits 64 s until 126 s, and the seventh until
  // 190 s. The checks at 120 s and 180 s join those waits in the same way.
  for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[0], expected[i], 0.15) << i;
  // Eleven requests failed, and the three from the checks at 60, 120 and 180 s are left out.
  EXPECT_EQ(provider->Interstitial()->RetryCount(), 8);  // the joined failures are not counted
  // The delay doubles up to the sixth failure and then stays at 64 s. The case of 40 shows that a
  // long run of failures does not make the doubling grow out of range.
  for (const auto& [failures, delay] : std::vector<std::pair<int, float>>{{1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 64}, {40, 64}}) {
    EXPECT_EQ(InterstitialDefault::RetryDelay(failures), delay) << failures;
  }
}

TEST_F(AdMediationDefaultTest, ASuccessfulLoadStartsTheBackOffOver) {
  // Requests go out at about 0, 2 and 6 s, and the third one fills, which is why 7 s is enough
  // below. The fourth step answers the reload after the close.
  Sdk().ScriptLoads("inter-1", {LoadStep::NoFill(0), LoadStep::NoFill(0), LoadStep::Fill(0.01, 0), LoadStep::NoFill(0)});
  Start();
  StepSeconds(7);
  EXPECT_TRUE(provider->IsInterstitialReady());
  EXPECT_EQ(provider->Interstitial()->RetryCount(), 0);
  const int shown = Requests("inter-1");
  ASSERT_TRUE(provider->ShowInterstitial(nullptr));
  while (Requests("inter-1") == shown) Step();  // the reload after the close, which fails
  // The moment of the failed reload; the next loop waits for the retry it causes.
  const double reload = Engine::Time::GameTimeAsDouble();
  while (Requests("inter-1") == shown + 1) Step();
  EXPECT_NEAR(Engine::Time::GameTimeAsDouble() - reload, 2.0, 0.05);  // not the 8 s the earlier failures would give
  // The count went back to 0 on the fill, so the failed reload is failure number one again.
  EXPECT_EQ(provider->Interstitial()->RetryCount(), 1);
}

TEST_F(AdMediationDefaultTest, TheSixtySecondCheck) {
  Sdk().ScriptLoads("inter-1", {LoadStep::Fill(0.01, 0)});
  Sdk().ScriptLoads("reward-1", {LoadStep::Hang()});
  Start();
  // With the 0.2 s from Start this reaches just past the first check.
  StepSeconds(60);
  EXPECT_EQ(Requests("inter-1"), 1);   // ready: no request
  EXPECT_EQ(Requests("reward-1"), 1);  // still loading: the rewarded side sends none
  // An interstitial load still out is asked again.
  Sdk().ScriptLoads("inter-1", {LoadStep::Hang(), LoadStep::Hang()});
  // Uses up the loaded ad, so that the reload after the close takes the first hanging step and is
  // still out when the next check comes.
  ASSERT_TRUE(provider->ShowInterstitial(nullptr));
  StepSeconds(3);
  EXPECT_EQ(Requests("inter-1"), 2);  // the reload after the close
  StepSeconds(60);
  // Unlike the rewarded unit, the interstitial does not hold back while a load is pending: the
  // check adds a third request.
  EXPECT_EQ(Requests("inter-1"), 3);
  // Two checks have passed by now, and the hanging rewarded load has still not been repeated.
  EXPECT_EQ(Requests("reward-1"), 1);
}

TEST_F(AdMediationDefaultTest, AClosedAdLoadsAgainAtOnce) {
  // The second fill takes a full second, which leaves a gap after the close in which the reload
  // has been requested but no ad is ready.
  Sdk().ScriptLoads("reward-1", {LoadStep::Fill(0.01, 0), LoadStep::Fill(0.02, 1.0)});
  Start();
  Step();
  ASSERT_TRUE(provider->IsRewardedVideoReady());
  provider->ShowRewardedVideo([&] { calls.push_back("reward"); });
  StepSeconds(3.8);  // displayed at 0.1 s, the reward at 3.1 s, closed at 3.6 s
  EXPECT_EQ(calls, (std::vector<std::string>{"reward"}));
  EXPECT_EQ(Requests("reward-1"), 2);
  EXPECT_FALSE(provider->IsRewardedVideoReady());
  StepSeconds(1.0);
  EXPECT_TRUE(provider->IsRewardedVideoReady());
  // The eCPM is the revenue of one impression times 1000: 0.02 gives 20.
  EXPECT_DOUBLE_EQ(provider->RewardedVideo()->Ecpm(), 20);
}

TEST_F(AdMediationDefaultTest, WithoutAReadyAdAnInterstitialClosesAtOnceAndARewardedAdDoesNothing) {
  Sdk().ScriptLoads("inter-1", {LoadStep::Hang()});
  Sdk().ScriptLoads("reward-1", {LoadStep::Hang()});
  Start();
  bool closed = false;
  EXPECT_FALSE(provider->ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(closed);
  // The unit itself reports the refusal by returning false, while the provider's call returns
  // nothing to check.
  EXPECT_FALSE(provider->RewardedVideo()->Show([&] { calls.push_back("reward"); }));
  provider->ShowRewardedVideo([&] { calls.push_back("reward"); });
  // Long enough to show that the refused request was not queued to run later.
  StepSeconds(10);
  EXPECT_TRUE(calls.empty());
}

// Each test makes a single Serve call, because Serve writes the remote switch and the scripts and
// then starts the provider with them.
class CompareTest : public AdMediationDefaultTest {
 protected:
  // The comparison switched on or off, the rewarded and interstitial units loaded at the given revenues
  // (none: not ready); answers which showed and whether the reward came.
  std::string Serve(bool compare, std::optional<double> rewarded, std::optional<double> interstitial,
                    EShowOutcome outcome = EShowOutcome::Complete) {
    remote.values["compare_with_inter_when_show_rewarded_permission"] = compare ? "1" : "0";
    // A missing ad is scripted as a hang, not a refusal, so that no retry can make the unit ready
    // during the run.
    Sdk().ScriptLoads("reward-1", {rewarded ? LoadStep::Fill(*rewarded, 0) : LoadStep::Hang()});
    Sdk().ScriptLoads("inter-1", {interstitial ? LoadStep::Fill(*interstitial, 0) : LoadStep::Hang()});
    // Both units get the same outcome, so a difference in the result comes from which one was
    // chosen.
    Sdk().ScriptShows("reward-1", {outcome});
    Sdk().ScriptShows("inter-1", {outcome});
    Start();
    Step();
    EXPECT_EQ(provider->CanCompare(), compare);
    std::string shown = "nothing";
    // The name is taken from the SDK's displayed event, not from the request, so an ad that fails
    // to display leaves "nothing".
    Sdk().Interstitial().OnAdDisplayedEvent.Add([&](const std::string&, const auto&) { shown = "interstitial"; });
    Sdk().Rewarded().OnAdDisplayedEvent.Add([&](const std::string&, const auto&) { shown = "rewarded"; });
    bool rewardedNow = false;
    provider->ShowRewardedVideo([&] { rewardedNow = true; });
    // Covers the display, the reward and the close, as an interstitial standing in rewards only at
    // its close.
    StepSeconds(6);
    return shown + (rewardedNow ? " rewarded" : " unrewarded");
  }
};

// The interstitial has to pay strictly more; a tie goes to the ad the player asked for.
TEST_F(CompareTest, EqualPricesKeepTheRewardedAd) { EXPECT_EQ(Serve(true, 0.005, 0.005), "rewarded rewarded"); }

// As eCPM this is 5.01 against 5, so a small lead is enough.
TEST_F(CompareTest, AnInterstitialThatPaysMoreStandsInAndRewardsWhenItCloses) {
  EXPECT_EQ(Serve(true, 0.005, 0.00501), "interstitial rewarded");
}

// The price is not compared when no rewarded ad is ready: even a revenue of 0 will do.
TEST_F(CompareTest, AReadyInterstitialStandsInForAMissingRewardedAdAtAnyPrice) {
  EXPECT_EQ(Serve(true, std::nullopt, 0.0), "interstitial rewarded");
}

TEST_F(CompareTest, NeitherReadyShowsNothing) { EXPECT_EQ(Serve(true, std::nullopt, std::nullopt), "nothing unrewarded"); }

TEST_F(CompareTest, SwitchedOffTheInterstitialNeverStandsIn) {
  EXPECT_EQ(Serve(false, std::nullopt, 0.05), "nothing unrewarded");
}

// An interstitial's close callback also runs when its display fails, so the reward must not hang
// on that callback alone. Otherwise the player would be rewarded without having seen an ad.
TEST_F(CompareTest, AStandInThatFailsToDisplayRewardsNothing) {
  EXPECT_EQ(Serve(true, std::nullopt, 0.01, EShowOutcome::DisplayFail), "nothing unrewarded");
}

TEST_F(AdMediationDefaultTest, TheComparisonSwitchIsReadOnceAfterTheRemoteWait) {
  remote.fetched = false;
  remote.values["compare_with_inter_when_show_rewarded_permission"] = "1";
  Start();
  StepSeconds(2);
  EXPECT_FALSE(provider->CanCompare());  // off while remote configuration is awaited
  remote.fetched = true;
  // The values count only once fetched is true, and the provider notices that within 1.1 s without
  // being called.
  StepSeconds(1.1);
  EXPECT_TRUE(provider->CanCompare());
  remote.values["compare_with_inter_when_show_rewarded_permission"] = "0";
  StepSeconds(5);
  EXPECT_TRUE(provider->CanCompare());  // fixed for the run
}

TEST_F(AdMediationDefaultTest, TheComparisonSwitchIsOnForExactlyOne) {
  // The text is compared as it stands, without trimming or number parsing, so " 1" and "1.0" are
  // off even though they look like one.
  const std::pair<const char*, bool> cases[] = {{"1", true}, {"0", false}, {"", false}, {"true", false}, {" 1", false}, {"1.0", false}};
  for (const auto& [text, on] : cases) {
    log.Clear();
    EXPECT_EQ(CompareWithInterWhenShowRewardedPermission::Parse(text), on) << text;
    // Zero and the empty text are ordinary ways to say off and stay silent. Other text is off as
    // well but logs one error naming the key.
    const bool malformed = !on && std::string(text) != "0" && std::string(text) != "";
    EXPECT_EQ(log.Count(LogKind::Error, "compare_with_inter_when_show_rewarded_permission"), malformed ? 1 : 0) << text;
  }
}

TEST_F(AdMediationDefaultTest, TheRecordsOfOneInterstitialFromStartToReload) {
  Sdk().ScriptLoads("inter-1", {LoadStep::NoFill(0), LoadStep::Fill(0.004, 0), LoadStep::Hang()});
  Sdk().ScriptLoads("reward-1", {LoadStep::Hang()});
  Sdk().ScriptShows("inter-1", {EShowOutcome::Click});
  Start();
  StepSeconds(2.1);  // the first load fails, the retry after 2 s fills
  // Read before the show, because displaying the ad replaces the current opportunity with a new
  // one.
  const std::string first = Quarn::AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  ASSERT_TRUE(provider->IsInterstitialReady());
  Quarn::AdStatic::SetCurrentAdPosition("FA_END_LEVEL", EAdFormat::Interstitial);
  ASSERT_TRUE(provider->ShowInterstitial(nullptr));
  // Long enough for the display, which opens the second opportunity, but too short for the close.
  StepSeconds(0.2);
  const std::string second = Quarn::AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  StepSeconds(3);
  // The ending shared by records that carry no loaded ad, with value 0; the paid ending below has
  // the 0.004 of the fill.
  const std::string z = " status_internet=1 value=0 bid_price=0";
  const std::string ad = " ad_unit_id=inter-1 ad_network=Test Net";
  const std::string paid = " status_internet=1 value=0.004 bid_price=0 waterfall_name=Default Waterfall";
  std::vector<std::string> interstitial;
  for (auto& record : AdTracks()) {
    // The rewarded unit records its own opportunity and request in the same stream, even though
    // its load hangs.
    if (record.find("ad_format=interstitial") != std::string::npos) interstitial.push_back(record);
  }
  // A retry stays within its opportunity, so both requests carry the first id. The second
  // opportunity opens at the show, ahead of the click and the close, and the reload then uses it.
  // Click and show_end carry neither an opportunity id nor a placement.
  EXPECT_EQ(interstitial, (std::vector<std::string>{
      "ad_track action_name=opportunity ad_format=interstitial opportunity_id=" + first + z,
      "ad_track action_name=request ad_format=interstitial ad_unit_id=inter-1 opportunity_id=" + first + z,
      "ad_track action_name=load_fail ad_format=interstitial ad_unit_id=inter-1 opportunity_id=" + first +
          " network_error_info=No fill mediation_error_info=No network had an ad above the unit's floor" + z,
      "ad_track action_name=request ad_format=interstitial ad_unit_id=inter-1 opportunity_id=" + first + z,
      "ad_track action_name=sdk_success ad_format=interstitial opportunity_id=" + first + z,
      "ad_track action_name=load_success ad_format=interstitial" + ad + " opportunity_id=" + first + paid,
      "ad_track action_name=show ad_format=interstitial" + ad + " placement=FA_END_LEVEL opportunity_id=" + first + paid,
      "ad_track action_name=opportunity ad_format=interstitial opportunity_id=" + second + z,
      "ad_track action_name=click ad_format=interstitial" + ad + paid,
      "ad_track action_name=show_end ad_format=interstitial" + ad + paid,
      "ad_track action_name=request ad_format=interstitial ad_unit_id=inter-1 opportunity_id=" + second + z}));
}

TEST_F(AdMediationDefaultTest, AFailedDisplayRecordsItAndStartsANewOpportunity) {
  Sdk().ScriptLoads("inter-1", {LoadStep::Fill(0.004, 0), LoadStep::Hang()});
  Sdk().ScriptShows("inter-1", {EShowOutcome::DisplayFail});
  Start();
  Step();
  AdTracks();
  const std::string first = Quarn::AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  bool closed = false;
  // The show counts as accepted and returns true, because the failure is reported only some steps
  // later. The close callback then runs ahead of the show_fail record, so code in it cannot rely
  // on that record being there.
  ASSERT_TRUE(provider->ShowInterstitial([&] {
    closed = true;
    EXPECT_EQ(analytics.Take("ad_track action_name=show_fail").size(), 0u);  // closed before the failure is reported
  }));
  StepSeconds(0.3);
  EXPECT_TRUE(closed);
  const auto failures = analytics.Take("ad_track action_name=show_fail");
  ASSERT_EQ(failures.size(), 1u);
  // The record keeps the id of the opportunity that failed, although a new one is open by the time
  // the test reads it. It has no unit id, and its value is 0 despite the 0.004 fill.
  EXPECT_EQ(failures[0], "ad_track action_name=show_fail ad_format=interstitial opportunity_id=" + first +
                             " network_error_info=The ad could not be displayed mediation_error_info=The network's renderer "
                             "failed status_internet=1 value=0 bid_price=0");
  EXPECT_NE(Quarn::AdTrack::OptMap().at(EAdFormat::Interstitial).ID, first);
}

TEST_F(AdMediationDefaultTest, TheStandAloneServiceTakesItsIdsFromItsAssetForThePlatform) {
  WriteSetting("AdConfig_MediationDefault", R"({"android": {"interstitialId": "a-i", "rewardedVideoId": "a-r", "bannerId": "a-b"},
                                               "ios": {"interstitialId": "i-i", "rewardedVideoId": "i-r", "bannerId": "i-b"}})");
  auto* service = Engine::Node::Create("Ads")->AddComponent<AdService_MediationDefault>();
  EXPECT_EQ(Quarn::IAdService::Global(), service);
  service->Init();
  ASSERT_TRUE(service->DefaultProvider());
  // No device setting has been written yet, and the android block is the one used by default.
  EXPECT_EQ(service->DefaultProvider()->ADUnitData.interstitialId, "a-i");
  StepSeconds(1);
  EXPECT_TRUE(service->IsInterstitialReady());

  Platform::StaticState::ResetAll();
  // The reset also forgets where settings are read from, so the root is set again. The asset
  // written earlier is still there and serves the second service.
  Platform::Resources::SetRoot(assets.Path());
  // Has to be written before Init, which chooses between the two id blocks by this platform.
  WriteSetting("DeviceSettings", R"({"platform": "Ios"})");
  auto* iphone = Engine::Node::Create("Ads")->AddComponent<AdService_MediationDefault>();
  iphone->Init();
  ASSERT_TRUE(iphone->DefaultProvider());
  EXPECT_EQ(iphone->DefaultProvider()->ADUnitData.rewardedVideoId, "i-r");
}

TEST_F(AdMediationDefaultTest, TheStandAloneServiceWithoutItsAssetServesNothing) {
  auto* service = Engine::Node::Create("Ads")->AddComponent<AdService_MediationDefault>();
  service->Init();
  // Without the asset no provider is created at all, so the calls below are answered by the
  // service's own guards.
  EXPECT_FALSE(service->DefaultProvider());
  EXPECT_TRUE(log.Has(LogKind::Error, "no AdConfig_MediationDefault settings asset"));
  bool closed = false;
  EXPECT_FALSE(service->ShowInterstitial("FA_END_LEVEL", [&] { closed = true; }));
  // The close callback runs here too, so a missing asset does not stall a game that waits for the
  // ad to end.
  EXPECT_TRUE(closed);
  service->ShowBanner();
  EXPECT_TRUE(log.Has(LogKind::Warning, "Ad provider is not initialized."));
}

}  // namespace
