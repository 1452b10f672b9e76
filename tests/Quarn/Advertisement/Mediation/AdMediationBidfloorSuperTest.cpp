// The bid-floor ad provider on the scripted SDK: what it hands the SDK before it starts (the ids, the
// segments), its helpers, its guarded shows before and after the SDK's answer, a configuration without a
// rewarded default id, the event lines with floors, the remote eCPM map and the stand-alone service.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTest.h"
#include "Quarn/Advertisement/IAdFullScreenShowingState.h"
#include "Quarn/Advertisement/IDirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/AdMediationBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/AdService_MediationBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/AdUnitEcpmDictionary.h"
#include "Quarn/Advertisement/Mediation/BannerMediation.h"
#include "Quarn/Advertisement/Mediation/EditorAdDataProvider.h"
#include "Quarn/Advertisement/Mediation/InterstitialBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/RewardedBidfloorSuper.h"
#include "Quarn/Advertisement/Mediation/WaterfallManager.h"
#include "Quarn/EventBus/EventBinding.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/MediationInitializedEvent.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Platform::Sdk::Mediation::LoadStep;
using Platform::Sdk::Mediation::Segment;

// Builds a provider from one small configuration, calls Init, and then moves a stepped clock so
// that the scripted SDK's answers and loads arrive at known moments. Checks made before the first
// StepSeconds see what Init did by itself; checks after it see what the SDK's answer set off.
// Remote values, settings and load scripts therefore have to be in place before Start. Results are
// read from the SDK double, the log, the event lines and a counter bound to the initialised event.
// Tests that need a second run call ResetAll and register again whatever that run uses.
BFSuperConfig Sample() {
  BFSuperConfig config;
  config.Interstitial.DefaultId = "i0";
  config.Interstitial.BidfloorIds = {"i1", "i2"};
  config.Rewarded.DefaultId = "r0";
  config.Rewarded.BidfloorIds = {"r1"};
  config.Banner = "b0";
  return config;
}

class AdMediationBidfloorSuperTest : public AdsTests::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    Quarn::IRemoteConfig::Register(&remote);
    // The third cell is the unit's floor: the row for i2 gives 4, which comes back as floor=4 on
    // the event lines of a shown i2 ad.
    WaterfallManager::Parse("INTER_1,i1,2\nINTER_2,i2,4\nREWARD_1,r1,8\n");
    // Counts the events instead of setting a flag, so a start-up announced twice would show as 2.
    binding = std::make_shared<Quarn::EventBinding<Quarn::MediationInitializedEvent>>([this] { ++initialised; });
    Quarn::EventBus<Quarn::MediationInitializedEvent>::Register(binding);
  }
  // Configure has to come before Init, which reports a null configuration otherwise. The clock is
  // not stepped here, so the caller can still look at the state before the SDK answers.
  AdMediationBidfloorSuper& Start(std::optional<BFSuperConfig> config = Sample()) {
    provider = std::make_unique<AdMediationBidfloorSuper>();
    if (config) provider->Configure(*config);
    provider->Init();
    return *provider;
  }

  // Declared before the provider, so it is destroyed after it: the service is registered by
  // address and has to outlive its users.
  AdsTests::FakeRemoteConfig remote;
  std::unique_ptr<AdMediationBidfloorSuper> provider;
  std::shared_ptr<Quarn::EventBinding<Quarn::MediationInitializedEvent>> binding;
  int initialised = 0;
  std::vector<std::string> calls;
};

TEST_F(AdMediationBidfloorSuperTest, BeforeTheSdkStartsItGetsEveryIdTheSegmentsAndTheProvidersHelpers) {
  WriteSetting("AdsTestDevicesProvider", R"({"testDevices": ["device-7"]})");
  remote.values["mediation_segment_permission"] = "1";
  remote.values["default_waterfall_type"] = "1";
  // Only the first line gives a usable price. The second has a single cell, and the third has a
  // price that is not a number.
  remote.values["ad_unit_bidfloor_dictionary"] = "i1, 2.5\nbad line\ni2,x\n";
  AdMediationBidfloorSuper& ads = Start();
  // Interstitial ids come before rewarded ones, and each ladder puts its default id ahead of its
  // floors. The banner id b0 is not in the list.
  EXPECT_EQ(Sdk().ExtraParameters().at("disable_b2b_ad_unit_ids"), "i0,i1,i2,r0,r1");
  EXPECT_EQ(Sdk().Segments().Segments(), (std::vector<Segment>{{8601, {1}}, {8301, {1}}}));
  EXPECT_EQ(Sdk().TestDeviceAdvertisingIds(), (std::vector<std::string>{"device-7"}));
  EXPECT_TRUE(Sdk().HasUserConsent());
  EXPECT_FALSE(Sdk().DoNotSell());
  EXPECT_EQ(Quarn::AdStatic::CurrentAdProvider(), Quarn::EAdProvider::MediationBidfloorSuper);
  EXPECT_EQ(analytics.properties, (std::vector<std::string>{"ad_provider=mediation_bidfloor_super"}));
  EXPECT_EQ(IDebuggerInterstitialProvider::Global(), &ads);
  EXPECT_EQ(IDebuggerRewardProvider::Global(), &ads);
  EXPECT_TRUE(Quarn::IDirectBiddingIdsProvider::Exist());
  EXPECT_FALSE(Quarn::IAdFullScreenShowingState::Exist());  // only the default provider keeps that state
  ASSERT_TRUE(IAdEcpmProvider::Exist());
  EXPECT_EQ(IAdEcpmProvider::Global()->GetEcpm("i1"), 2.5);
  // An unreadable price reads as 0, the same answer as for an id that is not in the map.
  EXPECT_EQ(IAdEcpmProvider::Global()->GetEcpm("i2"), 0.0);

  // Before the SDK answers: readiness false, the guards, empty lists, no banner.
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoReady());
  bool closed = false;
  // A refused interstitial still runs the close callback before returning false, so a caller that
  // continues on close is not left waiting.
  EXPECT_FALSE(ads.ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(closed);
  EXPECT_TRUE(log.Has(LogKind::Error, "Interstitial is not ready"));
  // The rewarded guard drops its callback instead, since running it would grant a reward for an ad
  // nobody saw. The empty calls at the end of the test prove it.
  ads.ShowRewardedVideo([&] { calls.push_back("reward"); });
  EXPECT_TRUE(log.Has(LogKind::Error, "Rewarded is not initialized"));
  ads.ShowBanner();
  EXPECT_TRUE(IDebuggerInterstitialProvider::Global()->Ids().empty());
  EXPECT_EQ(initialised, 0);

  StepSeconds(0.2);
  EXPECT_EQ(initialised, 1);
  EXPECT_TRUE(Sdk().Banners().empty());  // the earlier banner request is not remembered
  ASSERT_NE(ads.Interstitial(), nullptr);
  ASSERT_NE(ads.RewardedVideo(), nullptr);
  ASSERT_NE(ads.Banner(), nullptr);
  // The ladders are priced by this run's type (Default1 here, whose column the table lacks: all 0).
  EXPECT_EQ(IDebuggerInterstitialProvider::Global()->Ids().size(), 3u);
  EXPECT_EQ(IDebuggerRewardProvider::Global()->Ids().size(), 2u);
  // Index 1 is i2. The same table prices it at 4 in the event-line test, which leaves
  // default_waterfall_type unset.
  EXPECT_EQ(ads.Interstitial()->BidfloorAdUnits()[1]->BidPrice(), 0.0);
  ads.ShowBanner();
  ASSERT_EQ(Sdk().Banners().size(), 1u);
  EXPECT_EQ(Sdk().Banners()[0].adUnitId, "b0");
  EXPECT_TRUE(calls.empty());
}

TEST_F(AdMediationBidfloorSuperTest, ASecondInitChangesNothingAndNoConfigurationStartsNothing) {
  AdMediationBidfloorSuper& ads = Start();
  // Plants a marker over the id list: if the second Init repeated the set-up, it would write the
  // real ids back.
  Sdk().SetExtraParameter("disable_b2b_ad_unit_ids", "untouched");
  ads.Init();
  EXPECT_EQ(Sdk().ExtraParameters().at("disable_b2b_ad_unit_ids"), "untouched");
  EXPECT_FALSE(log.Has(LogKind::Warning, "Initialize called again"));
  StepSeconds(0.2);
  EXPECT_EQ(initialised, 1);
  EXPECT_EQ(analytics.properties.size(), 1u);

  // Clears the first run's static state, including the started SDK, so the later IsInitialized
  // check speaks for the bare provider alone.
  Platform::StaticState::ResetAll();
  AdMediationBidfloorSuper bare;
  bare.Init();
  EXPECT_EQ(log.Count(LogKind::Error, "Config is null"), 1);
  EXPECT_FALSE(bare.IsInitialized());
  EXPECT_FALSE(Sdk().IsInitialized());
  bool closed = false;
  EXPECT_FALSE(bare.ShowInterstitial([&] { closed = true; }));
  EXPECT_TRUE(closed);
  bare.ShowRewardedVideo([&] { calls.push_back("reward"); });
  // One error for each of the two refused shows. Without a configuration the message names the
  // SDK, not the ad format.
  EXPECT_EQ(log.Count(LogKind::Error, "Mediation SDK is not initialized"), 2);
  EXPECT_TRUE(calls.empty());
}

TEST_F(AdMediationBidfloorSuperTest, ARewardedLadderWithoutADefaultIdLeavesItAndTheBannerOut) {
  BFSuperConfig config = Sample();
  config.Rewarded.DefaultId.clear();
  AdMediationBidfloorSuper& ads = Start(config);
  StepSeconds(0.2);
  EXPECT_NE(ads.Interstitial(), nullptr);
  // Set-up runs interstitial, rewarded, banner, then the event. It stops at the rewarded step, so
  // the interstitial exists while the banner and the event never come.
  EXPECT_EQ(ads.RewardedVideo(), nullptr);
  EXPECT_EQ(ads.Banner(), nullptr);
  EXPECT_EQ(initialised, 0);
  EXPECT_TRUE(log.Has(LogKind::Error, "[Provider] DefaultId is null or empty"));
  ads.ShowRewardedVideo([&] { calls.push_back("reward"); });
  EXPECT_TRUE(log.Has(LogKind::Error, "Rewarded is not initialized"));
  StepSeconds(1);
  // The interstitial built before the stop goes on loading and can be served.
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdMediationBidfloorSuperTest, ShownAdsFromFloorUnitsCarryTheirFloorOnTheEventLines) {
  Sdk().ScriptLoads("i0", {LoadStep::Fill(0.001, 0)});
  // The second step refuses the reload after the close, so i2 cannot be ready for the second show.
  Sdk().ScriptLoads("i2", {LoadStep::Fill(0.005, 0), LoadStep::NoFill(0)});
  Sdk().ScriptLoads("i1", {LoadStep::NoFill(0)});
  Sdk().ScriptLoads("r0", {LoadStep::Hang()});
  AdMediationBidfloorSuper& ads = Start();
  StepSeconds(2.5);  // the default unit loads, and 2 s later the round loads the floor 4 unit
  ASSERT_TRUE(ads.Interstitial()->BidfloorAdUnits()[1]->IsReady());
  Quarn::AdStatic::SetCurrentAdPosition("FA_END_LEVEL", Quarn::EAdFormat::Interstitial);
  bool closed = false;
  // Both i0 and i2 are loaded here, and the floor unit goes first.
  ASSERT_TRUE(ads.ShowInterstitial([&] { closed = true; }));
  StepSeconds(3);
  EXPECT_TRUE(closed);
  EXPECT_EQ(eventLines, (std::vector<std::string>{
                            "event: ad_shown format=interstitial placement=FA_END_LEVEL network=\"Test Net\" revenue=0.005 floor=4",
                            "event: ad_hidden format=interstitial placement=FA_END_LEVEL floor=4"}));
  eventLines.clear();
  ASSERT_TRUE(ads.ShowInterstitial(nullptr));  // now the default unit, which has no floor
  StepSeconds(3);
  // A unit without a floor leaves the field out; it does not write floor=0.
  EXPECT_EQ(eventLines.front(), "event: ad_shown format=interstitial placement=FA_END_LEVEL network=\"Test Net\" revenue=0.001");

  // Nothing ready on the rewarded side: nothing shows, nothing is logged here, no reward.
  log.Clear();
  ads.ShowRewardedVideo([&] { calls.push_back("reward"); });
  StepSeconds(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(AdMediationBidfloorSuperTest, TheRemoteEcpmMapTakesTwoCellLinesWithAnyStyleNumbers) {
  // Traced: a is trimmed and its 1.5 is later replaced by 3; (2) reads as -2; 1e1 is 10; the
  // currency sign before 6 is accepted. Lines with three cells, an unreadable price or an empty id
  // are skipped. The literal is split before the 6 because a hex escape would otherwise take that
  // digit in.
  const AdUnitEcpmDictionary map(" a , 1.5 \n\nb,(2)\nc,1,2\nd,x\n,4\ne,1e1\na,3\n f ,\xC2\xA4" "6\r\n");
  std::vector<std::string> entries;
  for (const auto& [id, ecpm] : map.Entries()) entries.push_back(id + "=" + Platform::ToText(ecpm));
  EXPECT_EQ(entries, (std::vector<std::string>{"a=3", "b=-2", "e=10", "f=6"}));
  EXPECT_EQ(map.GetEcpm("a"), 3.0);
  EXPECT_EQ(map.GetEcpm("zz"), 0.0);
  Platform::StaticState::ResetAll();
  EXPECT_TRUE(AdUnitEcpmDictionary().Entries().Empty());  // no remote-configuration service
}

TEST_F(AdMediationBidfloorSuperTest, TheStandAloneServiceTakesItsConfigurationFromTheScenesAdData) {
  auto* service = Engine::Node::Create("Ads")->AddComponent<AdService_MediationBidfloorSuper>();
  EXPECT_EQ(Quarn::IAdService::Global(), service);
  service->Init();
  // The scene has no AdData node yet, so Init finds no configuration.
  EXPECT_TRUE(log.Has(LogKind::Error, "Config is null"));
  EXPECT_FALSE(service->BidfloorProvider()->IsInitialized());
  bool closed = false;
  EXPECT_FALSE(service->ShowInterstitial("FA_END_LEVEL", [&] { closed = true; }));
  EXPECT_TRUE(closed);

  Platform::StaticState::ResetAll();
  Quarn::IRemoteConfig::Register(&remote);
  Sdk().SetSimulation(Quick());
  // The reset makes this run set up its own remote service, simulation and frame hook. The hook
  // passes the frame's time to the SDK, which is what lets its answers and loads arrive while the
  // test steps.
  World().AddFrameHook(Engine::FramePhase::HostQueue, [] { Sdk().Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
  // The AdData node has to exist before the service's Init, which takes the configuration from it.
  Engine::Node::Create("AdData")->AddComponent<EditorAdDataProvider>()->adData.BidfloorConfig = Sample();
  auto* configured = Engine::Node::Create("Ads")->AddComponent<AdService_MediationBidfloorSuper>();
  configured->Init();
  StepSeconds(1.5);
  EXPECT_TRUE(configured->IsInterstitialReady());
  EXPECT_TRUE(configured->IsRewardedVideoReady());
}

}  // namespace
