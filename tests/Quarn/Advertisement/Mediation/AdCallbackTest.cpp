// The callback router: one subscription per SDK callback, delivery to the ad unit id's handlers and then
// the wildcard's, the banner's landing page as displayed and hidden, and a failing handler contained.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using Quarn::EAdFormat;
using Quarn::Advertisement::Mediation::AdCallback;
using Quarn::Advertisement::Mediation::AdInfoPtr;
using Quarn::Advertisement::Mediation::ErrorInfoPtr;
using Quarn::Advertisement::Mediation::Reward;
namespace Mediation = Platform::Sdk::Mediation;

std::string Name(EAdFormat format) { return std::string(Platform::Reflection::EnumText(format)); }

class AdCallbackTest : public AdsTests::AdsTest {
 protected:
  // Notes "<who> <kind> <format>" for every routed callback of the id.
  void Listen(const std::string& id, const std::string& who) {
    // Makes handlers for the callbacks that share one signature. Each handler copies `who` and
    // `kind`, since it is called long after Listen has returned; `this` is kept as a pointer, so
    // the router must not call it once the fixture is gone.
    const auto note = [this, who](std::string kind) {
      return [this, who, kind](EAdFormat format, const AdInfoPtr&) { heard.push_back(who + " " + kind + " " + Name(format)); };
    };
    AdCallback::RegisterOnAdLoadedEvent(id, note("loaded"));
    // Failures and rewards carry other arguments, so these handlers are written out, but they add
    // to the same list and keep the overall order visible.
    AdCallback::RegisterOnAdLoadFailedEvent(id, [this, who](EAdFormat format, const ErrorInfoPtr&) {
      heard.push_back(who + " load_failed " + Name(format));
    });
    AdCallback::RegisterOnAdDisplayedEvent(id, note("displayed"));
    AdCallback::RegisterOnAdDisplayFailedEvent(id, [this, who](EAdFormat format, const ErrorInfoPtr&, const AdInfoPtr&) {
      heard.push_back(who + " display_failed " + Name(format));
    });
    AdCallback::RegisterOnAdClickedEvent(id, note("clicked"));
    AdCallback::RegisterOnAdRevenuePaidEvent(id, note("paid"));
    AdCallback::RegisterOnAdReceivedRewardEvent(id, [this, who](EAdFormat format, const Reward&, const AdInfoPtr&) {
      heard.push_back(who + " reward " + Name(format));
    });
    AdCallback::RegisterOnAdHiddenEvent(id, note("hidden"));
  }

  std::vector<std::string> heard;
};

TEST_F(AdCallbackTest, SubscribesOnceToEveryCallbackOfTheSdk) {
  // Called twice on purpose. If the second call subscribed again, each SDK callback would be
  // delivered twice and the counts below would be 2.
  AdCallback::EnsureInitialized();
  AdCallback::EnsureInitialized();
  auto& sdk = Sdk();
  for (auto* events : {&sdk.Interstitial(), &sdk.Rewarded()}) {
    EXPECT_EQ(events->OnAdLoadedEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdLoadFailedEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdDisplayedEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdDisplayFailedEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdHiddenEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdClickedEvent.Count(), 1u);
    EXPECT_EQ(events->OnAdRevenuePaidEvent.Count(), 1u);
  }
  // Interstitials earn no reward, so the router leaves this event of theirs alone although both
  // formats have the same set of events.
  EXPECT_EQ(sdk.Interstitial().OnAdReceivedRewardEvent.Count(), 0u);
  EXPECT_EQ(sdk.Rewarded().OnAdReceivedRewardEvent.Count(), 1u);
  auto& banner = sdk.Banner();
  // Expanded and collapsed are subscribed because the router passes them on as displayed and
  // hidden; a banner has no events of those names here.
  for (auto* event : {&banner.OnAdLoadedEvent, &banner.OnAdClickedEvent, &banner.OnAdExpandedEvent, &banner.OnAdCollapsedEvent,
                      &banner.OnAdRevenuePaidEvent}) {
    EXPECT_EQ(event->Count(), 1u);
  }
  EXPECT_EQ(banner.OnAdLoadFailedEvent.Count(), 1u);
}

TEST_F(AdCallbackTest, ACallbackReachesItsIdsHandlersInOrderThenTheWildcards) {
  // Registered first but heard last: the wildcard's place follows from the delivery rule, not from
  // the order of registration. Handlers of one id do keep their order of registration.
  Listen("*", "any");
  Listen("r1", "first");
  Listen("r1", "second");
  InitialiseSdk();
  // A latency of 0 lets both loads answer within the single step below, in the order in which they
  // were asked for.
  Sdk().ScriptLoads("r1", {Mediation::LoadStep::Fill(0.01, 0)});
  // This id has no handlers of its own, so its callbacks reach the wildcard alone.
  Sdk().ScriptLoads("nobody", {Mediation::LoadStep::NoFill(0)});
  Sdk().LoadRewardedAd("r1");
  Sdk().LoadInterstitial("nobody");
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"first loaded RewardedVideo", "second loaded RewardedVideo", "any loaded RewardedVideo",
                                             "any load_failed Interstitial"}));
  heard.clear();
  Sdk().ShowRewardedAd("r1");
  // Long enough for the quick script's whole rewarded show: 0.1 s to display, 3 s of playing and
  // 0.5 s until it closes.
  StepSeconds(5);
  // The callbacks come as displayed, paid, reward and hidden, and each one goes through all three
  // listeners before the next begins.
  EXPECT_EQ(heard, (std::vector<std::string>{"first displayed RewardedVideo", "second displayed RewardedVideo",
                                             "any displayed RewardedVideo", "first paid RewardedVideo", "second paid RewardedVideo",
                                             "any paid RewardedVideo", "first reward RewardedVideo", "second reward RewardedVideo",
                                             "any reward RewardedVideo", "first hidden RewardedVideo", "second hidden RewardedVideo",
                                             "any hidden RewardedVideo"}));
  heard.clear();
  // The load for this id found nothing, so the show has no ad to put up and ends as a failed
  // display.
  Sdk().ShowInterstitial("nobody");
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"any display_failed Interstitial"}));
}

TEST_F(AdCallbackTest, ABannersLandingPageIsRoutedAsDisplayedAndHidden) {
  Listen("b1", "banner");
  InitialiseSdk();
  Sdk().ScriptLoads("b1", {Mediation::LoadStep::Fill(0.0005, 0)});
  Sdk().CreateBanner("b1", Mediation::EBannerPosition::BottomCenter);
  Step();
  Sdk().ShowBanner("b1");
  Step();
  // The press must succeed before the test goes on, since the landing page it opens is what the
  // next press closes.
  ASSERT_TRUE(Sdk().PressBanner("b1"));
  Step();
  ASSERT_TRUE(Sdk().PressCloseBannerLanding("b1"));
  Step();
  // The click comes before the displayed entry, as the press is reported first and the opened page
  // after it. Showing the banner adds the paid entry but no displayed one.
  EXPECT_EQ(heard, (std::vector<std::string>{"banner loaded Banner", "banner paid Banner", "banner clicked Banner",
                                             "banner displayed Banner", "banner hidden Banner"}));
}

TEST_F(AdCallbackTest, AFailingHandlerIsLoggedAndTheOthersStillRun) {
  // Registered before the others on purpose: if its exception escaped the router, neither the id's
  // next handler nor the wildcard would be reached.
  AdCallback::RegisterOnAdLoadedEvent("i1", [](EAdFormat, const AdInfoPtr&) { throw std::runtime_error("broken"); });
  Listen("i1", "next");
  Listen("*", "any");
  InitialiseSdk();
  Sdk().ScriptLoads("i1", {Mediation::LoadStep::Fill(0.01, 0)});
  Sdk().LoadInterstitial("i1");
  Step();
  EXPECT_EQ(heard, (std::vector<std::string>{"next loaded Interstitial", "any loaded Interstitial"}));
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "AdCallback: a handler for i1 failed: broken"));
}

}  // namespace
