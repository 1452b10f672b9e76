// The ad unit's state machine on the scripted SDK: loads, shows, their one-shot callbacks and orders,
// eCPM, readiness, the reward, and every "ad_track" record a unit sends.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdProviderBase.h"
#include "Quarn/Advertisement/Mediation/AdUnitInterstitial.h"
#include "Quarn/Advertisement/Mediation/AdUnitRewarded.h"
#include "Quarn/Tracking/AdTrack.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Quarn::EAdFormat;
using Platform::Sdk::Mediation::EShowOutcome;
using Platform::Sdk::Mediation::LoadStep;

// Drives single ad units through loads and shows and checks state, callback order and tracking
// records after each step. A test scripts the SDK's answers for an ad id, calls Load or Show, then
// steps time forward, because the SDK's answers arrive only while stepping. Reading AdTracks()
// also empties it, so a bare call discards what came before and the next read holds just the
// records since. The constant is the ending of a record sent without ad info, where both value and
// bid price are zero.
const std::string TAIL_ZERO = " status_internet=1 value=0 bid_price=0";

// The smallest concrete provider: it fills in the overrides and makes OpportunityShowFail callable
// from a test, so the failure path can be run without any show.
class Provider : public AdProviderBase {
 public:
  EAdFormat Format() const override { return EAdFormat::Interstitial; }
  bool IsOpportunitySuccess() const override { return false; }
  using AdProviderBase::OpportunityShowFail;
};

class AdUnitTest : public AdsTests::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    InitialiseSdk();
  }
  template <typename Unit>
  std::unique_ptr<Unit> Make(const std::string& id, double bidPrice = 0) {
    // Id and bid price are set before Init. From Init on the unit hears the SDK's callbacks for
    // its id, even for a load it did not start itself.
    auto unit = std::make_unique<Unit>();
    unit->SetAdId(id);
    unit->SetBidPrice(bidPrice);
    unit->Init();
    return unit;
  }
  // Loads the unit with a fill of `revenue` and steps until it has answered.
  void Loaded(AdUnit& unit, double revenue) {
    // The delay of 0 lets the single Step below bring the answer; with a longer one the unit would
    // still be Loading on return.
    Sdk().ScriptLoads(unit.AdId(), {LoadStep::Fill(revenue, 0)});
    unit.Load(nullptr, nullptr);
    Step();
  }

  // Callbacks append here in the order they run, so comparing the whole list checks order and
  // number of calls at once.
  std::vector<std::string> calls;
};

TEST_F(AdUnitTest, ALoadReportsItsRequestAndItsSuccessAfterTheCallback) {
  auto unit = Make<AdUnitInterstitial>("i1", 1.5);
  // An open opportunity puts its id into the load records; the tests that open none expect records
  // without an opportunity_id.
  Quarn::AdTrack::StartOpportunity(EAdFormat::Interstitial);
  const std::string opportunity = Quarn::AdTrack::OptMap().at(EAdFormat::Interstitial).ID;
  AdTracks();
  Sdk().ScriptLoads("i1", {LoadStep::Fill(0.0025, 0.5)});
  // On success the ad info is set first, then the callback runs while the state is still Loading,
  // and only then does the state become Loaded and the record go out. Code in the callback must
  // not rely on State() being Loaded.
  unit->Load([&](const AdInfoPtr& info) {
    calls.push_back("success while " + std::string(Platform::Reflection::EnumText(unit->State())));
    EXPECT_EQ(info, unit->AdInfo());
    EXPECT_TRUE(AdTracks().empty());  // the success record comes after the callback
  }, [&](const ErrorInfoPtr&) { calls.push_back("fail"); });
  EXPECT_TRUE(unit->IsLoading());
  EXPECT_EQ(unit->State(), EAdUnitState::Loading);
  // The request record shows a bid price of 0 although the unit was given 1.5: the bid appears
  // only once there is an ad, in load_success below.
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{"ad_track action_name=request ad_format=interstitial ad_unit_id=i1 opportunity_id=" +
                                                  opportunity + TAIL_ZERO}));
  StepSeconds(0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"success while Loading"}));
  EXPECT_EQ(unit->State(), EAdUnitState::Loaded);
  EXPECT_FALSE(unit->IsLoading());
  // eCPM is revenue per thousand impressions: 0.0025 * 1000 = 2.5.
  EXPECT_DOUBLE_EQ(unit->Ecpm(), 2.5);
  EXPECT_TRUE(unit->IsReady());
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{"ad_track action_name=load_success ad_format=interstitial ad_unit_id=i1 "
                                                  "ad_network=Test Net opportunity_id=" + opportunity +
                                                  " status_internet=1 value=0.0025 bid_price=1.5 waterfall_name=Default Waterfall"}));
}

TEST_F(AdUnitTest, AFailedLoadReportsFirstThenCallsBack) {
  auto unit = Make<AdUnitRewarded>("r1");
  Sdk().ScriptLoads("r1", {LoadStep::NoFill(0)});
  ErrorInfoPtr error;
  // The reverse of the success order: the failure record is already out when this callback runs,
  // and reading it here also removes it.
  unit->Load(nullptr, [&](const ErrorInfoPtr& e) {
    error = e;
    EXPECT_EQ(AdTracks().size(), 1u);  // load_fail before the callback
  });
  AdTracks();
  Step();
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, Platform::Sdk::Mediation::EErrorCode::NoFill);
  EXPECT_EQ(unit->State(), EAdUnitState::LoadFailed);
  EXPECT_FALSE(unit->IsLoading());
  // The callback above used up the first load_fail record, so a second failing load supplies one
  // whose text can be compared. It also shows that a failed unit may load again, and that a
  // failure needs no callback.
  Sdk().ScriptLoads("r1", {LoadStep::NoFill(0)});
  unit->Load(nullptr, nullptr);
  AdTracks();
  Step();
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{"ad_track action_name=load_fail ad_format=rewarded_video ad_unit_id=r1 "
                                                  "network_error_info=No fill mediation_error_info=No network had an ad above "
                                                  "the unit's floor" + TAIL_ZERO}));
}

TEST_F(AdUnitTest, ALoadOfAUnitStillReadyAsksNothingAndFailsAtOnceWithoutErrorInfo) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Loaded(*unit, 0.01);
  AdTracks();
  bool failed = false;
  // The failure callback runs inside Load, before any step, and gets a null error, so a callback
  // must check the pointer before reading it.
  unit->Load(nullptr, [&](const ErrorInfoPtr& error) {
    failed = true;
    EXPECT_FALSE(error);
  });
  EXPECT_TRUE(failed);
  unit->Load(nullptr, nullptr);
  StepFrames(3);
  EXPECT_TRUE(AdTracks().empty());
  // One request is the one made by Loaded; neither of the two later calls reached the SDK.
  EXPECT_EQ(Sdk().Units()[0].requests, 1);
}

TEST_F(AdUnitTest, ANeverLoadedUnitIsNotReadyEvenWhenTheSdkHoldsAnAdForItsId) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Sdk().ScriptLoads("i1", {LoadStep::Fill(0.01, 0)});
  // Loads through the SDK directly, past the unit. The unit's state follows the callback, but
  // IsReady also wants a load the unit asked for itself, so State() alone doesn't tell whether
  // Show will work.
  Sdk().LoadInterstitial("i1");
  Step();
  EXPECT_TRUE(Sdk().IsInterstitialReady("i1"));
  EXPECT_FALSE(unit->IsReady());
  EXPECT_FALSE(unit->Show());
  EXPECT_EQ(unit->State(), EAdUnitState::Loaded);  // the routed callback reached it all the same
  AdTracks();
  StepFrames(3);
  EXPECT_TRUE(AdTracks().empty());
}

TEST_F(AdUnitTest, AShowStartsOnALaterFrameAndRunsItsCallbacksOnce) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Loaded(*unit, 0.0025);
  // Set before Show, since the show record takes its placement from here.
  Quarn::AdStatic::SetCurrentAdPosition("FA_END_LEVEL", EAdFormat::Interstitial);
  unit->SetOnShowSuccess([&](const AdInfoPtr& info) {
    calls.push_back("shown");
    EXPECT_TRUE(info);  // the unit's own info, before it is cleared
  });
  unit->SetOnClose([&] { calls.push_back("closed"); });
  unit->SetOnShowFail([&](const ErrorInfoPtr&) { calls.push_back("failed"); });
  AdTracks();
  EXPECT_TRUE(unit->Show());
  EXPECT_EQ(unit->State(), EAdUnitState::Showing);
  EXPECT_TRUE(Sdk().IsInterstitialReady("i1"));  // the SDK is asked on a later frame
  EXPECT_FALSE(unit->IsReady());                 // but no second show may start meanwhile
  EXPECT_FALSE(unit->Show());
  EXPECT_EQ(AdTracks(), (std::vector<std::string>{"ad_track action_name=show ad_format=interstitial ad_unit_id=i1 ad_network=Test Net "
                                                  "placement=FA_END_LEVEL status_internet=1 value=0.0025 bid_price=0 "
                                                  "waterfall_name=Default Waterfall"}));
  // This frame hands the show to the SDK, which then no longer reports the ad as ready.
  Step();
  EXPECT_FALSE(Sdk().IsInterstitialReady("i1"));
  StepSeconds(0.2);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown"}));
  EXPECT_EQ(unit->State(), EAdUnitState::Displayed);
  // Display clears the price and the ad info, so a used ad's eCPM can't be taken for that of a
  // next one.
  EXPECT_EQ(unit->Ecpm(), 0);
  EXPECT_FALSE(unit->AdInfo());
  StepSeconds(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"shown", "closed"}));
  EXPECT_EQ(unit->State(), EAdUnitState::Displayed);  // a closed ad stays Displayed
  const auto records = AdTracks();
  ASSERT_EQ(records.size(), 1u);
  // The record still has the value 0.0025 although the unit's own info was cleared at display, and
  // unlike the show record it carries no placement.
  EXPECT_EQ(records[0], "ad_track action_name=show_end ad_format=interstitial ad_unit_id=i1 ad_network=Test Net status_internet=1 "
                        "value=0.0025 bid_price=0 waterfall_name=Default Waterfall");
  // Displayed is no dead end: a closed unit loads again from it, and 0.004 gives an eCPM of 4.
  Loaded(*unit, 0.004);
  EXPECT_DOUBLE_EQ(unit->Ecpm(), 4);
}

TEST_F(AdUnitTest, WhileItsAdIsUpAUnitIsNotReadyEvenWithTheNextAdLoaded) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Loaded(*unit, 0.01);
  // A Manual ad stays up until PressClose, which leaves time to load the next one underneath it.
  Sdk().ScriptShows("i1", {EShowOutcome::Manual});
  int closed = 0;
  unit->SetOnClose([&] { ++closed; });
  ASSERT_TRUE(unit->Show());
  StepSeconds(0.2);
  ASSERT_EQ(unit->State(), EAdUnitState::Displayed);
  Loaded(*unit, 0.02);  // a load during the show readies the next ad
  // HoldsLoadedAd tells that the next ad is there; IsReady also requires that no ad of this unit
  // is up.
  EXPECT_TRUE(unit->HoldsLoadedAd());
  EXPECT_FALSE(unit->IsReady());
  EXPECT_FALSE(unit->Show());  // so no second show can take the first one's callbacks
  StepSeconds(2.5);
  ASSERT_TRUE(Sdk().PressClose());
  Step();
  // Exactly one close shows that the refused second Show neither took nor repeated the first
  // show's callback.
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(unit->IsReady());
}

TEST_F(AdUnitTest, ADisplayFailureClosesFirstThenReportsAndKeepsTheEcpm) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Loaded(*unit, 0.003);
  Sdk().ScriptShows("i1", {EShowOutcome::DisplayFail});
  unit->SetOnClose([&] { calls.push_back("closed"); });
  unit->SetOnShowFail([&](const ErrorInfoPtr& error) { calls.push_back("failed " + error->message); });
  unit->SetOnShowSuccess([&](const AdInfoPtr&) { calls.push_back("shown"); });
  ASSERT_TRUE(unit->Show());
  StepSeconds(1);
  // The close callback runs even though nothing was displayed, and before the failure callback, so
  // close alone is no proof that an ad was seen.
  EXPECT_EQ(calls, (std::vector<std::string>{"closed", "failed The ad could not be displayed"}));
  EXPECT_EQ(unit->State(), EAdUnitState::DisplayFailed);
  // Price and info are cleared by a display, not by the attempt, so both survive here: 0.003 *
  // 1000 = 3.
  EXPECT_DOUBLE_EQ(unit->Ecpm(), 3);
  EXPECT_TRUE(unit->AdInfo());
}

TEST_F(AdUnitTest, TheRewardRunsOnceAndADisplayFailureDropsIt) {
  auto unit = Make<AdUnitRewarded>("r1");
  int rewards = 0;
  Loaded(*unit, 0.01);
  unit->SetOnReceived([&] { ++rewards; });
  ASSERT_TRUE(unit->Show());
  StepSeconds(5);
  EXPECT_EQ(rewards, 1);

  Loaded(*unit, 0.01);
  // The ten makes a leak visible: if this reward outlived its failed show, the later show would
  // bring the total to 11 instead of leaving it at 1.
  unit->SetOnReceived([&] { rewards += 10; });
  Sdk().ScriptShows("r1", {EShowOutcome::DisplayFail});
  ASSERT_TRUE(unit->Show());
  StepSeconds(1);
  Loaded(*unit, 0.01);
  ASSERT_TRUE(unit->Show());  // a later show that sets no reward of its own
  StepSeconds(5);
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdUnitTest, ClicksAreReportedAndUnitsSharingAnIdBothHearIt) {
  auto first = Make<AdUnitInterstitial>("i1");
  auto second = Make<AdUnitInterstitial>("i1");
  Loaded(*first, 0.01);
  // SDK callbacks are routed by ad id, so the second unit follows the first one's load, and below
  // its display, without having asked for either.
  EXPECT_EQ(second->State(), EAdUnitState::Loaded);
  Sdk().ScriptShows("i1", {EShowOutcome::Click});
  ASSERT_TRUE(first->Show());
  AdTracks();
  StepSeconds(3);
  const auto clicks = analytics.Take("ad_track action_name=click");
  // One click on one ad gives two equal records, one from each unit with that id.
  EXPECT_EQ(clicks, (std::vector<std::string>(2, "ad_track action_name=click ad_format=interstitial ad_unit_id=i1 ad_network=Test Net "
                                                 "status_internet=1 value=0.01 bid_price=0 waterfall_name=Default Waterfall")));
  EXPECT_EQ(second->State(), EAdUnitState::Displayed);
}

TEST_F(AdUnitTest, AShowFailureWithoutErrorInfoRecordsNothing) {
  Provider provider;
  provider.OpportunityShowFail(nullptr);
  EXPECT_TRUE(AdTracks().empty());
  // A null error also opens no opportunity, so nothing is left in the map for later records to
  // pick up.
  EXPECT_TRUE(Quarn::AdTrack::OptMap().empty());
  auto error = std::make_shared<Platform::Sdk::Mediation::ErrorInfo>();
  error->message = "broken";
  provider.OpportunityShowFail(error);
  const auto records = AdTracks();
  ASSERT_EQ(records.size(), 2u);
  // The failure goes out before the opportunity record and carries no opportunity id.
  EXPECT_EQ(records[0], "ad_track action_name=show_fail ad_format=interstitial network_error_info=broken" + TAIL_ZERO);
  // The id is generated, so only the start of the record is compared; rfind with position 0 tests
  // for a prefix.
  EXPECT_EQ(records[1].rfind("ad_track action_name=opportunity ad_format=interstitial opportunity_id=", 0), 0u);
}

TEST_F(AdUnitTest, AUnitGoneIsReachedByNoCallback) {
  auto unit = Make<AdUnitInterstitial>("i1");
  Sdk().ScriptLoads("i1", {LoadStep::Fill(0.01, 0.5)});
  unit->Load([&](const AdInfoPtr&) { calls.push_back("loaded"); }, nullptr);
  // The unit goes while its load is pending. The answer, due after 0.5 s, must find nothing to
  // call, or it would reach a destroyed object.
  unit.reset();
  StepSeconds(1);
  EXPECT_TRUE(calls.empty());
}

}  // namespace
