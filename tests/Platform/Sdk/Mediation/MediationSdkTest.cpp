// The simulated mediation SDK: callbacks only inside Pump, scripted and market loads, the life of a shown
// ad and its guarantees, banners and their impressions, and the seeded market with price floors.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/SeededRandom.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Support/EngineTest.h"

namespace {

using namespace Platform::Sdk::Mediation;

// Every callback of the SDK as a short line: "<format> <event> <unit>".
class Recorder {
 public:
  // The listeners capture this and are not removed again, so the recorder must stay at one address
  // and outlive the last Pump of the sdk it watches. Banner events add only a line; full-screen
  // events also keep their ad info or error.
  explicit Recorder(MediationSdk& sdk) {
    Watch(sdk.Interstitial(), "inter");
    Watch(sdk.Rewarded(), "rewarded");
    auto& banner = sdk.Banner();
    banner.OnAdLoadedEvent.Add([this](const std::string& id, const AdInfoPtr&) { lines.push_back("banner loaded " + id); });
    banner.OnAdLoadFailedEvent.Add([this](const std::string& id, const ErrorInfoPtr&) { lines.push_back("banner load_failed " + id); });
    banner.OnAdClickedEvent.Add([this](const std::string& id, const AdInfoPtr&) { lines.push_back("banner clicked " + id); });
    banner.OnAdExpandedEvent.Add([this](const std::string& id, const AdInfoPtr&) { lines.push_back("banner expanded " + id); });
    banner.OnAdCollapsedEvent.Add([this](const std::string& id, const AdInfoPtr&) { lines.push_back("banner collapsed " + id); });
    banner.OnAdRevenuePaidEvent.Add([this](const std::string& id, const AdInfoPtr&) { lines.push_back("banner paid " + id); });
  }

  // Hands the lines over and leaves the list empty, so a check sees just the events since the
  // previous Take. lastInfo and lastError are not cleared: they still hold the latest value,
  // possibly from an earlier step of the test.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  // Keyed by the event alone, not by format or unit: a rewarded "loaded" overwrites the entry of
  // an interstitial "loaded". Read it before another ad raises the same event.
  std::map<std::string, AdInfoPtr> lastInfo;
  std::map<std::string, ErrorInfoPtr> lastError;

 private:
  void Watch(FullscreenCallbacks& callbacks, std::string format) {
    // A factory of listeners: info("loaded") returns the listener for that one event. The inner
    // lambda holds copies of format and event, because both parameters are gone by the time the
    // SDK calls it.
    const auto info = [this, format](std::string event) {
      return [this, format, event](const std::string& id, const AdInfoPtr& ad) {
        lines.push_back(format + " " + event + " " + id);
        lastInfo[event] = ad;
      };
    };
    callbacks.OnAdLoadedEvent.Add(info("loaded"));
    callbacks.OnAdDisplayedEvent.Add(info("displayed"));
    callbacks.OnAdHiddenEvent.Add(info("hidden"));
    callbacks.OnAdClickedEvent.Add(info("clicked"));
    callbacks.OnAdRevenuePaidEvent.Add(info("paid"));
    callbacks.OnAdLoadFailedEvent.Add([this, format](const std::string& id, const ErrorInfoPtr& error) {
      lines.push_back(format + " load_failed " + id);
      lastError["load_failed"] = error;
    });
    callbacks.OnAdDisplayFailedEvent.Add([this, format](const std::string& id, const ErrorInfoPtr& error, const AdInfoPtr&) {
      lines.push_back(format + " display_failed " + id);
      lastError["display_failed"] = error;
    });
    callbacks.OnAdReceivedRewardEvent.Add(
        [this, format](const std::string& id, const Reward&, const AdInfoPtr&) { lines.push_back(format + " reward " + id); });
  }
};

// The tests count their pumped seconds against these values. Counted from the show, an
// interstitial is displayed at 0.2 and over at 5.2; a rewarded ad is displayed at 0.2, rewards at
// 10.2 and hides at 11.2. Changing a value here moves the edges that the tests stop just short of.
SimulationSettings Quick() {
  SimulationSettings settings;
  settings.initLatency = 0.5;
  settings.displayLatency = 0.2;
  settings.interstitialSeconds = 5;
  settings.rewardedSeconds = 10;
  settings.closeAfterRewardSeconds = 1;
  settings.bannerRefreshSeconds = 30;
  return settings;
}

class MediationSdkTest : public TestSupport::EngineTest {
 protected:
  // The recorder subscribes to the sdk, so the sdk has to exist first. It also subscribes before
  // the test body adds listeners of its own.
  void SetUp() override {
    EngineTest::SetUp();
    sdk = std::make_unique<MediationSdk>(Quick());
    recorder = std::make_unique<Recorder>(*sdk);
  }
  // Pumps exactly the initLatency of Quick, so the SDK is ready when this returns. Scripts and
  // loads that need a running SDK come after it.
  void Initialise() {
    sdk->Initialize();
    Pump(0.5);
  }
  // Advances time in small steps. The 1e-9 absorbs rounding: ten times 0.1 sums to slightly less
  // than 1, and without the margin Pump(1) would take an eleventh step. Steps are whole, so
  // Pump(0.25) advances 0.3, and Pump(0) takes no step at all, which is why the tests call
  // sdk->Pump(0) directly to collect answers that are already due.
  void Pump(double seconds, double step = 0.1) {
    for (double done = 0; done < seconds - 1e-9; done += step) sdk->Pump(step);
  }

  std::unique_ptr<MediationSdk> sdk;
  std::unique_ptr<Recorder> recorder;
};

TEST_F(MediationSdkTest, CallbacksArriveOnlyInsideALaterPump) {
  bool initialised = false;
  sdk->AddInitializedListener([&](const SdkConfiguration&) { initialised = true; });
  sdk->Initialize();
  EXPECT_FALSE(initialised);
  // Four steps of 0.1 stop short of the 0.5 second latency; the fifth step below reaches it.
  Pump(0.4);
  EXPECT_FALSE(initialised);
  Pump(0.1);
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(sdk->IsInitialized());

  sdk->ScriptLoads("i1", {LoadStep::Fill(0.01, 0)});
  sdk->LoadInterstitial("i1");
  EXPECT_TRUE(recorder->lines.empty());  // not even a zero latency answers inside the call
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter loaded i1"}));
  // One show can be served and the other names a unit that was never loaded. Neither answers
  // inside the call, so even a refusal waits for the next Pump.
  sdk->ShowInterstitial("i1");
  sdk->ShowInterstitial("nobody");
  EXPECT_TRUE(recorder->lines.empty());
}

TEST_F(MediationSdkTest, LoadsBeforeInitialisationFail) {
  sdk->LoadRewardedAd("r1");
  // The failure has no latency of its own: a pump of zero seconds is enough to deliver it.
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded load_failed r1"}));
  EXPECT_EQ(recorder->lastError["load_failed"]->code, EErrorCode::NotInitialized);
}

TEST_F(MediationSdkTest, ScriptedLoadsFillFailHangOrWaitForTheTest) {
  Initialise();
  // Each load that reaches the script takes the next step, so the four loads below meet Fill,
  // NoFill, Hang and Manual in this order. An added load in between would shift the rest.
  sdk->ScriptLoads("i1", {LoadStep::Fill(0.0025, 1.0), LoadStep::NoFill(0.3), LoadStep::Hang(), LoadStep::Manual()});

  sdk->LoadInterstitial("i1");
  // Stops one step before the scripted latency of 1.0, to show that the ad is neither ready nor
  // announced early.
  Pump(0.9);
  EXPECT_FALSE(sdk->IsInterstitialReady("i1"));
  Pump(0.1);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter loaded i1"}));
  EXPECT_TRUE(sdk->IsInterstitialReady("i1"));
  EXPECT_FALSE(sdk->IsRewardedAdReady("i1"));  // readiness is per format
  EXPECT_DOUBLE_EQ(recorder->lastInfo["loaded"]->revenue, 0.0025);
  EXPECT_EQ(recorder->lastInfo["loaded"]->adUnitIdentifier, "i1");
  EXPECT_EQ(recorder->lastInfo["loaded"]->format, "INTER");
  EXPECT_FALSE(recorder->lastInfo["loaded"]->networkName.empty());
  EXPECT_FALSE(recorder->lastInfo["loaded"]->networkPlacement.empty());
  EXPECT_EQ(recorder->lastInfo["loaded"]->waterfallInfo.name, "Default Waterfall");

  sdk->ShowInterstitial("i1");  // spends the ad, so the next load asks the script
  // Longer than the 5.2 seconds the interstitial needs from show to hidden, so the next load does
  // not run beside an open ad. The Take after it drops the events of this show.
  Pump(6);
  recorder->Take();
  sdk->LoadInterstitial("i1");
  Pump(0.3);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter load_failed i1"}));
  EXPECT_EQ(recorder->lastError["load_failed"]->code, EErrorCode::NoFill);
  EXPECT_FALSE(recorder->lastError["load_failed"]->message.empty());

  sdk->LoadInterstitial("i1");  // hangs
  // One-second steps keep ten simulated minutes down to 600 calls. A hanging load answers neither
  // with an ad nor with a failure.
  Pump(600, 1);
  EXPECT_TRUE(recorder->Take().empty());

  sdk->LoadInterstitial("i1");  // manual: the newer request replaces the hanging one
  Pump(5);
  EXPECT_TRUE(recorder->Take().empty());
  // Only a unit with a load waiting for the test can be answered by hand; for another unit the
  // call returns false and changes nothing for i1.
  EXPECT_FALSE(sdk->FailLoad("other"));
  EXPECT_TRUE(sdk->CompleteLoad("i1", 0.004));
  // The first call has already settled the request, although its callback is still waiting for the
  // Pump below. A second answer finds no open load.
  EXPECT_FALSE(sdk->CompleteLoad("i1", 0.004));
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter loaded i1"}));
  EXPECT_DOUBLE_EQ(recorder->lastInfo["loaded"]->revenue, 0.004);
}

TEST_F(MediationSdkTest, ANewerLoadReplacesAnUnansweredOneSoOnlyItAnswers) {
  Initialise();
  // The first load would be due at 2.0 seconds. The second starts at 0.5 and is due at 1.5. The
  // pumps reach 3.5, past both, so a single line with revenue 0.02 proves that the first request
  // was dropped and not just late.
  sdk->ScriptLoads("r1", {LoadStep::Fill(0.01, 2.0), LoadStep::Fill(0.02, 1.0)});
  sdk->LoadRewardedAd("r1");
  Pump(0.5);
  sdk->LoadRewardedAd("r1");
  Pump(3);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded loaded r1"}));
  EXPECT_DOUBLE_EQ(recorder->lastInfo["loaded"]->revenue, 0.02);
  // A unit already holding an ad is told again, with the same ad.
  sdk->LoadRewardedAd("r1");
  // Both script steps are used up by now, so the repeated revenue of 0.02 comes from the ad the
  // unit holds. No new latency applies.
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded loaded r1"}));
  EXPECT_DOUBLE_EQ(recorder->lastInfo["loaded"]->revenue, 0.02);
}

TEST_F(MediationSdkTest, AShownRewardedAdDisplaysPaysRewardsThenHides) {
  Initialise();
  sdk->ScriptLoads("r1", {LoadStep::Fill(0.02, 0)});
  sdk->LoadRewardedAd("r1");
  sdk->Pump(0);
  recorder->Take();

  sdk->ShowRewardedAd("r1", "RW_HINT");
  EXPECT_FALSE(sdk->IsRewardedAdReady("r1"));  // the ad is spent by the show
  // Exactly the display latency. The revenue is paid in the same pump as the display, in that
  // order, long before the reward.
  Pump(0.2);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded displayed r1", "rewarded paid r1"}));
  EXPECT_EQ(recorder->lastInfo["displayed"]->placement, "RW_HINT");
  auto view = sdk->FullscreenAd();
  ASSERT_TRUE(view);
  EXPECT_EQ(view->format, EMediationFormat::Rewarded);
  EXPECT_NEAR(view->secondsLeft, 10, 1e-6);
  // Stops one step before the countdown of 10 seconds ends, so a reward given early would show up
  // in the lines.
  Pump(9.9);
  EXPECT_TRUE(recorder->lines.empty());
  EXPECT_NEAR(sdk->FullscreenAd()->secondsLeft, 0.1, 1e-6);
  Pump(0.1);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded reward r1"}));
  EXPECT_TRUE(sdk->FullscreenAd()->rewardGranted);
  // Without a press, the ad closes itself closeAfterRewardSeconds after the reward. The hidden
  // event therefore comes in a later pump than the reward.
  Pump(1);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded hidden r1"}));
  EXPECT_FALSE(sdk->FullscreenAd());
}

TEST_F(MediationSdkTest, ShowOutcomes) {
  struct Case {
    EMediationFormat format;
    EShowOutcome outcome;
    std::vector<std::string> events;  // after the display latency, to the end
  };
  // The formats differ only in the reward: a completed or clicked rewarded ad grants it before
  // hidden, one closed early does not. A failed display ends the show with its single event and
  // pays nothing.
  const Case cases[] = {
      {EMediationFormat::Interstitial, EShowOutcome::Complete, {"displayed", "paid", "hidden"}},
      {EMediationFormat::Interstitial, EShowOutcome::CloseEarly, {"displayed", "paid", "hidden"}},
      {EMediationFormat::Interstitial, EShowOutcome::Click, {"displayed", "paid", "clicked", "hidden"}},
      {EMediationFormat::Interstitial, EShowOutcome::DisplayFail, {"display_failed"}},
      {EMediationFormat::Rewarded, EShowOutcome::Complete, {"displayed", "paid", "reward", "hidden"}},
      {EMediationFormat::Rewarded, EShowOutcome::CloseEarly, {"displayed", "paid", "hidden"}},
      {EMediationFormat::Rewarded, EShowOutcome::Click, {"displayed", "paid", "clicked", "reward", "hidden"}},
      {EMediationFormat::Rewarded, EShowOutcome::DisplayFail, {"display_failed"}},
  };
  Initialise();
  for (const auto& c : cases) {
    const bool rewarded = c.format == EMediationFormat::Rewarded;
    const std::string name = rewarded ? "rewarded" : "inter";
    // All rows share the unit "u", so each one scripts exactly one load and one show and uses both
    // up. A leftover step would be taken by the next row.
    sdk->ScriptLoads("u", {LoadStep::Fill(0.01, 0)});
    sdk->ScriptShows("u", {c.outcome});
    rewarded ? sdk->LoadRewardedAd("u") : sdk->LoadInterstitial("u");
    sdk->Pump(0);
    recorder->Take();
    rewarded ? sdk->ShowRewardedAd("u") : sdk->ShowInterstitial("u");
    // Must outlast the longest show, 11.2 seconds for a rewarded ad. An ad still open would make
    // the next row's show fail as already showing.
    Pump(30);
    std::vector<std::string> expected;
    for (const auto& event : c.events) expected.push_back(name + " " + event + " u");
    EXPECT_EQ(recorder->Take(), expected) << name << " " << static_cast<int>(c.outcome);
    EXPECT_FALSE(sdk->FullscreenAd());
  }
}

TEST_F(MediationSdkTest, ShowsThatCannotBeServedEndWithDisplayFailed) {
  Initialise();
  // The unit was never loaded, yet the show still ends with an event, so a caller waiting for the
  // end of its show is not left hanging.
  sdk->ShowInterstitial("never-loaded");
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter display_failed never-loaded"}));
  EXPECT_EQ(recorder->lastError["display_failed"]->code, EErrorCode::AdNotReady);

  sdk->ScriptLoads("a", {LoadStep::Fill(0.01, 0)});
  sdk->ScriptLoads("b", {LoadStep::Fill(0.01, 0)});
  sdk->LoadInterstitial("a");
  sdk->LoadRewardedAd("b");
  sdk->Pump(0);
  recorder->Take();
  // This show occupies the screen from the call on, not from its display 0.2 seconds later. The
  // Pump(0) below therefore delivers only the refusal of b, with no displayed line for a.
  sdk->ShowInterstitial("a");
  sdk->ShowRewardedAd("b");  // one full-screen ad at a time
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"rewarded display_failed b"}));
  EXPECT_EQ(recorder->lastError["display_failed"]->code, EErrorCode::AlreadyShowing);
  EXPECT_TRUE(sdk->IsRewardedAdReady("b"));  // a refused show does not spend the ad
}

TEST_F(MediationSdkTest, ThePlayerClosesAnInterstitialAfterItsCountdownAndARewardedAdAtAnyTime) {
  Initialise();
  sdk->ScriptLoads("i", {LoadStep::Fill(0.01, 0)});
  // With Manual the ad does not close by itself: it waits for the presses of the test.
  sdk->ScriptShows("i", {EShowOutcome::Manual});
  sdk->LoadInterstitial("i");
  sdk->Pump(0);
  sdk->ShowInterstitial("i");
  Pump(0.2);
  EXPECT_FALSE(sdk->FullscreenAd()->canClose);
  EXPECT_FALSE(sdk->PressClose());
  // The interstitial's full countdown of 5 seconds, counted from the display. Until it has run,
  // canClose is false and PressClose is refused.
  Pump(5);
  EXPECT_TRUE(sdk->FullscreenAd()->canClose);
  EXPECT_TRUE(sdk->PressAd());  // the landing page covers the ad and its button
  EXPECT_FALSE(sdk->PressClose());
  EXPECT_TRUE(sdk->PressCloseLanding());
  EXPECT_TRUE(sdk->PressClose());
  // The first press has already closed the ad, so the second returns false even though the hidden
  // event is delivered only by the Pump that follows.
  EXPECT_FALSE(sdk->PressClose());
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"inter loaded i", "inter displayed i", "inter paid i",
                                                        "inter clicked i", "inter hidden i"}));

  // Closed before its countdown ends, a rewarded ad grants nothing; after it, the reward comes first.
  for (const double closeAt : {4.0, 11.0}) {
    sdk->ScriptLoads("r", {LoadStep::Fill(0.01, 0)});
    sdk->ScriptShows("r", {EShowOutcome::Manual});
    sdk->LoadRewardedAd("r");
    sdk->Pump(0);
    sdk->ShowRewardedAd("r");
    Pump(0.2);
    recorder->Take();
    // Counted from the display: 4 seconds lie inside the countdown of 10, 11 seconds lie past it.
    // In the late case the reward has come at 10 while the ad stays up, so PressClose still finds
    // an ad to close.
    Pump(closeAt);
    EXPECT_TRUE(sdk->PressClose());
    // Gives a wrong second hidden, or a reward after an early close, ample time to appear before
    // the lines are compared.
    Pump(20);
    const std::vector<std::string> early{"rewarded hidden r"};
    const std::vector<std::string> late{"rewarded reward r", "rewarded hidden r"};
    EXPECT_EQ(recorder->Take(), closeAt < 10 ? early : late) << closeAt;
  }
}

TEST_F(MediationSdkTest, EveryShowEndsOnceAndARewardNeverFollowsItsHidden) {
  // The fixed seed repeats the same sequence of shows and presses, so a failure can be reproduced.
  Platform::SeededRandom random(42);
  Initialise();
  std::map<std::string, int> ends;
  std::map<std::string, bool> hidden;
  int shows = 0;
  int violations = 0;
  for (auto* callbacks : {&sdk->Interstitial(), &sdk->Rewarded()}) {
    // Both hidden and display_failed count as an end. Each round uses a new unit id, so a count of
    // 1 per id means that this one show ended exactly once.
    callbacks->OnAdHiddenEvent.Add([&](const std::string& id, const AdInfoPtr&) {
      ++ends[id];
      hidden[id] = true;
    });
    callbacks->OnAdDisplayFailedEvent.Add([&](const std::string& id, const ErrorInfoPtr&, const AdInfoPtr&) { ++ends[id]; });
  }
  sdk->Rewarded().OnAdReceivedRewardEvent.Add([&](const std::string& id, const Reward&, const AdInfoPtr&) {
    if (hidden[id]) ++violations;
  });
  for (int round = 0; round < 500; ++round) {
    const std::string id = "u" + std::to_string(round);
    const bool rewarded = random.NextBelow(2) == 1;
    sdk->ScriptLoads(id, {random.NextBelow(4) == 0 ? LoadStep::NoFill(0) : LoadStep::Fill(0.01, 0)});
    // Casts 0 to 4 to an outcome, so the bound belongs to the enum: an outcome added beyond 4
    // would not be drawn here.
    sdk->ScriptShows(id, {static_cast<EShowOutcome>(random.NextBelow(5))});
    rewarded ? sdk->LoadRewardedAd(id) : sdk->LoadInterstitial(id);
    Pump(random.NextDouble(0, 0.3), 0.05);
    rewarded ? sdk->ShowRewardedAd(id) : sdk->ShowInterstitial(id);
    ++shows;
    // Often shorter than a show, so later rounds meet an ad that is still open. Their shows are
    // refused, and the refusal has to count as their one end too.
    Pump(random.NextDouble(0, 12), 0.05);
    if (random.NextBelow(3) == 0) sdk->PressClose();
    if (random.NextBelow(5) == 0) sdk->PressAd();
  }
  // The last ad may be a manual one, perhaps under its landing page. Forty seconds let it display
  // and finish its countdown, then the landing page is closed before the ad it covers, and the
  // second pump delivers what is left.
  Pump(40, 0.5);
  sdk->PressCloseLanding();
  sdk->PressClose();
  Pump(40, 0.5);
  int ended = 0;
  for (const auto& [id, count] : ends) {
    EXPECT_EQ(count, 1) << id;
    ended += count;
  }
  // The loop above only sees units that ended at least once. This total also catches a show that
  // never ended, which has no entry in the map.
  EXPECT_EQ(ended, shows);
  EXPECT_EQ(violations, 0);
}

TEST_F(MediationSdkTest, BannersLoadShowOncePerCreativeRefreshWhileShownAndClick) {
  Initialise();
  // The first fill answers the creation, the second the first refresh, and the no-fill the second
  // refresh.
  sdk->ScriptLoads("b", {LoadStep::Fill(0.0005, 0.5), LoadStep::Fill(0.0006, 0.5), LoadStep::NoFill(0.5)});
  sdk->CreateBanner("b", EBannerPosition::BottomCenter);
  sdk->SetBannerExtraParameter("b", "adaptive_banner", "true");
  Pump(0.5);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"banner loaded b"}));
  ASSERT_EQ(sdk->Banners().size(), 1u);
  EXPECT_FALSE(sdk->Banners()[0].visible);
  EXPECT_TRUE(sdk->Banners()[0].adaptive);
  Pump(1);
  EXPECT_TRUE(recorder->lines.empty());  // a hidden banner makes no impression

  sdk->ShowBanner("b");
  sdk->ShowBanner("b");
  Pump(1);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"banner paid b"}));  // once per creative
  // Hiding and showing again keeps the same creative, which has already been paid, so no second
  // impression follows.
  sdk->HideBanner("b");
  sdk->ShowBanner("b");
  Pump(1);
  EXPECT_TRUE(recorder->lines.empty());

  Pump(28);  // the refresh, 30 s after the first load
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"banner loaded b", "banner paid b"}));
  EXPECT_DOUBLE_EQ(sdk->Banners()[0].creative->revenue, 0.0006);
  // The second refresh starts 30 seconds after the first one and fails 0.5 seconds later, within
  // this pump.
  Pump(30.5);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"banner load_failed b"}));
  EXPECT_DOUBLE_EQ(sdk->Banners()[0].creative->revenue, 0.0006);  // the failed refresh keeps the creative up

  EXPECT_TRUE(sdk->PressBanner("b"));
  // The landing page opened by the first press covers the banner, so a second press is refused and
  // adds no click.
  EXPECT_FALSE(sdk->PressBanner("b"));
  EXPECT_TRUE(sdk->Banners()[0].landingOpen);
  sdk->Pump(0);
  EXPECT_TRUE(sdk->PressCloseBannerLanding("b"));
  sdk->Pump(0);
  EXPECT_EQ(recorder->Take(), (std::vector<std::string>{"banner clicked b", "banner expanded b", "banner collapsed b"}));

  sdk->HideBanner("b");
  Pump(120, 1);
  EXPECT_TRUE(recorder->lines.empty());  // hidden: no refresh
  sdk->DestroyBanner("b");
  EXPECT_TRUE(sdk->Banners().empty());
  // Showing a destroyed banner does not create it again: the call logs an error, and two more
  // minutes bring no load.
  sdk->ShowBanner("b");
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "ShowBanner: no banner of b"));
  Pump(120, 1);
  EXPECT_TRUE(recorder->lines.empty());
}

TEST_F(MediationSdkTest, AHigherPriceFloorFillsLessOftenAndPaysMore) {
  SimulationSettings settings = Quick();
  // Fills each request at once, with revenue from 0.001 to 0.021. Floors are compared with revenue
  // times 1000, so the bids run from 1 to 21. "none" has no entry in units and uses these values
  // without a floor.
  settings.rewarded = {1.0, 0.0, 0.0, 0.001, 0.021, std::nullopt, "Default Waterfall", {}};
  settings.units["floor-2"].priceFloor = 2.0;
  settings.units["floor-10"].priceFloor = 10.0;
  settings.units["floor-10"].waterfall = "Floor 10";
  sdk->SetSimulation(settings);
  Initialise();
  struct Tally {
    int fills = 0;
    double revenue = 0;
  };
  std::map<std::string, Tally> tally;
  sdk->Rewarded().OnAdLoadedEvent.Add([&](const std::string& id, const AdInfoPtr& info) {
    ++tally[id].fills;
    tally[id].revenue += info->revenue;
    EXPECT_GE(info->revenue * 1000, id == "floor-10" ? 10.0 : id == "floor-2" ? 2.0 : 0.0);
    if (id == "floor-10") {
      EXPECT_EQ(info->waterfallInfo.name, "Floor 10");
    }
  });
  for (int i = 0; i < 1000; ++i) {
    for (const char* id : {"none", "floor-2", "floor-10"}) {
      sdk->LoadRewardedAd(id);
      sdk->Pump(0);
      // A unit that still held its ad would only announce the same one again, so each round has to
      // show and close it to get a new bid.
      sdk->ShowRewardedAd(id);  // spends a filled ad (a refused show is answered later and changes nothing here)
      sdk->Pump(0.2);
      sdk->PressClose();
      sdk->Pump(0);
    }
  }
  const auto average = [&](const char* id) { return tally[id].revenue / tally[id].fills; };
  EXPECT_EQ(tally["none"].fills, 1000);
  // Bids spread evenly over 1 to 21 pass a floor of 2 in 19 of 20 parts, or 950 of 1000 loads, and
  // a floor of 10 in 11 of 20 parts, or 550. The margins leave room for chance.
  EXPECT_NEAR(tally["floor-2"].fills, 950, 40);
  EXPECT_NEAR(tally["floor-10"].fills, 550, 60);
  EXPECT_LT(average("none"), average("floor-2"));
  EXPECT_LT(average("floor-2"), average("floor-10"));
}

TEST_F(MediationSdkTest, ASegmentSetBeforeInitialisationChoosesTheUnitsSegmentFloor) {
  SimulationSettings settings = Quick();
  settings.interstitial = {1.0, 0.0, 0.0, 0.001, 0.021, std::nullopt, "Default Waterfall", {}};
  settings.units["ladder"].priceFloor = 2.0;
  // A key joins a segment's key and one of its values. The collection below holds 8602 with value
  // 3, so "8602:3" applies and "8602:1" does not; 8301 has no floor here.
  settings.units["ladder"].segmentFloors = {{"8602:3", 20.0}, {"8602:1", 1.0}};
  sdk->SetSimulation(settings);
  // Looks the floor up anew on each call, as it changes during the test. A unit that is not listed
  // gives an empty optional, which equals none of the expected numbers.
  const auto floor = [&] {
    for (const auto& unit : sdk->Units()) {
      if (unit.adUnitId == "ladder") return unit.priceFloor;
    }
    return std::optional<double>();
  };
  sdk->LoadInterstitial("ladder");  // before initialisation: fails, but lists the unit
  sdk->Pump(0);
  EXPECT_EQ(floor(), 2.0);
  Platform::Sdk::Mediation::SegmentCollection segments;
  segments.AddSegment({8301, {3}}).AddSegment({8602, {3}});
  sdk->SetSegmentCollection(segments);
  EXPECT_EQ(floor(), 2.0);  // from initialisation on
  Initialise();
  EXPECT_EQ(floor(), 20.0);
  // No bid of this market (at most 21) falls below 20 and fills.
  int fills = 0;
  sdk->Interstitial().OnAdLoadedEvent.Add([&](const std::string&, const AdInfoPtr& info) {
    ++fills;
    EXPECT_GE(info->revenue * 1000, 20.0);
  });
  for (int i = 0; i < 200; ++i) {
    sdk->LoadInterstitial("ladder");
    sdk->Pump(0);
    sdk->ShowInterstitial("ladder");
    sdk->Pump(0.2);
    sdk->PressClose();
    sdk->Pump(3);
  }
  // Only bids from 20 to 21 pass, one part in 20, so about 10 of 200 loads should fill. The wide
  // limits just separate this from the floors of 2 and 1, which would fill nearly all of them.
  EXPECT_LT(fills, 30);
  EXPECT_GT(fills, 0);
}

TEST_F(MediationSdkTest, ASeedGivesTheSameMarketEveryTime) {
  const auto run = [](std::uint32_t seed) {
    SimulationSettings settings = Quick();
    settings.seed = seed;
    // Each run has an SDK of its own, so neither the fixture's sdk nor an earlier run can have
    // drawn from its random sequence.
    MediationSdk market(settings);
    std::vector<std::string> answers;
    market.Interstitial().OnAdLoadedEvent.Add([&](const std::string&, const AdInfoPtr& info) {
      // Network, placement and price all go into the text, so a difference in one of them is
      // enough to make two runs unequal.
      answers.push_back(info->networkName + "/" + info->networkPlacement + "/" + std::to_string(info->revenue));
    });
    market.Interstitial().OnAdLoadFailedEvent.Add([&](const std::string&, const ErrorInfoPtr&) { answers.push_back("no fill"); });
    market.Initialize();
    market.Pump(1);
    for (int i = 0; i < 20; ++i) {
      market.LoadInterstitial("i");
      market.Pump(2);
      market.ShowInterstitial("i");
      market.Pump(10);
    }
    return answers;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));
}

TEST_F(MediationSdkTest, SettingsForTheDebuggerAreKept) {
  sdk->SetTestDeviceAdvertisingIds({"device-1"});
  sdk->SetHasUserConsent(true);
  sdk->SetDoNotSell(false);
  sdk->SetExtraParameter("disable_b2b_ad_unit_ids", "i0,i1");
  sdk->SetInterstitialExtraParameter("i1", "disable_auto_retries", "true");
  sdk->SetSegmentCollection(SegmentCollection().AddSegment({8601, {1}}).AddSegment({8302, {3}}));
  sdk->Initialize({"i1"});
  EXPECT_EQ(sdk->TestDeviceAdvertisingIds(), (std::vector<std::string>{"device-1"}));
  EXPECT_TRUE(sdk->HasUserConsent());
  EXPECT_EQ(sdk->ExtraParameters().at("disable_b2b_ad_unit_ids"), "i0,i1");
  EXPECT_EQ(sdk->Segments().Segments(), (std::vector<Segment>{{8601, {1}}, {8302, {3}}}));
  EXPECT_EQ(sdk->InitializedAdUnitIds(), (std::vector<std::string>{"i1"}));
  const auto units = sdk->Units();
  // i1 was named twice, by its extra parameter and by Initialize, yet it is listed as one unit.
  ASSERT_EQ(units.size(), 1u);
  EXPECT_EQ(units[0].extraParameters.at("disable_auto_retries"), "true");

  bool presented = false;
  sdk->SetDebuggerPresenter([&] { presented = true; });
  // The presenter runs inside this call; unlike the ad callbacks it does not wait for a Pump.
  sdk->ShowMediationDebugger();
  EXPECT_TRUE(presented);
}

TEST_F(MediationSdkTest, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Initialise();
  int later = 0;
  // Added before the counting listener, so an exception that escaped the event would keep the
  // counter at 0.
  sdk->Interstitial().OnAdLoadedEvent.Add([](const std::string&, const AdInfoPtr&) { throw std::runtime_error("boom"); });
  sdk->Interstitial().OnAdLoadedEvent.Add([&](const std::string&, const AdInfoPtr&) { ++later; });
  sdk->ScriptLoads("i", {LoadStep::Fill(0.01, 0)});
  sdk->LoadInterstitial("i");
  sdk->Pump(0);
  EXPECT_EQ(later, 1);
  EXPECT_TRUE(log.Has(Platform::LogKind::Exception, "boom"));
}

}  // namespace
