// The banner and the ad reports: the banner created by its first show and kept to the visibility last
// asked for, the revenue events and the attribution record of every paid impression, the bus events, the
// full-screen flag, the direct-bidding ids and the ad event lines.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdEventBusRaiser.h"
#include "Quarn/Advertisement/Mediation/AdEventLog.h"
#include "Quarn/Advertisement/Mediation/AdFullscreenShowingState.h"
#include "Quarn/Advertisement/Mediation/AdMediationDefault.h"
#include "Quarn/Advertisement/Mediation/AdRevenueTracking.h"
#include "Quarn/Advertisement/Mediation/BannerMediation.h"
#include "Quarn/Advertisement/Mediation/DirectBiddingIdsProvider.h"
#include "Quarn/Advertisement/Mediation/MediationAdImpressionEvent.h"
#include "Quarn/EventBus/EventBinding.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/Events.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using namespace Quarn::Advertisement::Mediation;
using Platform::LogKind;
using Platform::Sdk::Mediation::EShowOutcome;
using Platform::Sdk::Mediation::LoadStep;
using Quarn::EAdFormat;

// Runs the default provider on the scripted SDK and checks what leaves it: SDK banners, analytics
// events, attribution records, bus events and event lines. Init starts the full-screen loads by
// itself, so their scripts must be in place before Start(). A banner's script may come later,
// because the banner does not exist until ShowBanner. Placements come from the position held in
// AdStatic, which tests set around the show call.
class BannerAndReportsTest : public AdsTests::AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    // The registration is static state, not part of the fixture, and ResetAll drops it, so each
    // test registers its own object.
    Quarn::IRemoteConfig::Register(&remote);
  }
  AdMediationDefault& Start() {
    provider = std::make_unique<AdMediationDefault>();
    // The ids go in before Init, which begins loading with them; the fourth slot stays empty.
    provider->ADUnitData = {"inter-1", "reward-1", "banner-1", ""};
    provider->Init();
    // Gives the start-up time to run. Tests that need a filled full-screen ad step once more after
    // Start().
    StepSeconds(0.2);
    return *provider;
  }
  // The events of the analytics log with the given name, as "name {params}".
  std::vector<std::string> Logged(const std::string& name) const {
    std::vector<std::string> found;
    for (const auto& text : ReportTexts()) {
      // The match is anchored at the start and includes the blank after the name, so asking for
      // ad_impression does not also return paid_ad_impression.
      if (text.rfind("event " + name + " ", 0) == 0) found.push_back(text);
    }
    return found;
  }

  // Declared before the provider, so it is destroyed after it.
  AdsTests::FakeRemoteConfig remote;
  std::unique_ptr<AdMediationDefault> provider;
};

TEST_F(BannerAndReportsTest, TheBannerIsCreatedByItsFirstShowAtTheBottomCentreAndAdaptive) {
  AdMediationDefault& ads = Start();
  // Hiding a banner that was never shown must not create one.
  ads.HideBanner();
  StepSeconds(1);
  EXPECT_TRUE(Sdk().Banners().empty());
  ads.ShowBanner();
  ASSERT_EQ(Sdk().Banners().size(), 1u);
  const auto banner = Sdk().Banners()[0];
  EXPECT_EQ(banner.adUnitId, "banner-1");
  EXPECT_EQ(banner.position, Platform::Sdk::Mediation::EBannerPosition::BottomCenter);
  EXPECT_TRUE(banner.adaptive);
  EXPECT_TRUE(banner.visible);
  EXPECT_TRUE(log.Has(LogKind::Info, "CreateBannerNormal"));
}

TEST_F(BannerAndReportsTest, TheBannerCountsAsShowingFromItsFirstPaidImpression) {
  AdMediationDefault& ads = Start();
  ads.ShowBanner();
  // The banner already exists and is visible to the SDK here, but showing also needs an impression
  // that paid.
  EXPECT_FALSE(ads.IsBannerShowing());
  StepSeconds(0.6);  // loaded, then seen
  EXPECT_TRUE(ads.IsBannerShowing());
  EXPECT_TRUE(log.Has(LogKind::Info, "OnBannerDisplayed"));
  ads.HideBanner();
  EXPECT_FALSE(ads.IsBannerShowing());
  EXPECT_FALSE(Sdk().Banners()[0].visible);
  // Once an impression has been paid, hide and show switch the answer at once, with no wait for
  // another one. DestroyBanner forgets that impression, so the new banner starts from false again.
  ads.ShowBanner();
  EXPECT_TRUE(ads.IsBannerShowing());
  ads.DestroyBanner();
  EXPECT_FALSE(ads.IsBannerShowing());
  EXPECT_TRUE(Sdk().Banners().empty());
  ads.ShowBanner();  // made again, and not showing until its next paid impression
  EXPECT_EQ(Sdk().Banners().size(), 1u);
  EXPECT_FALSE(ads.IsBannerShowing());
}

TEST_F(BannerAndReportsTest, EveryBannerLoadAppliesTheVisibilityLastAskedFor) {
  AdMediationDefault& ads = Start();
  // The delay of one second keeps the load pending while the test shows, hides and shows again, so
  // it is the load callback that has to settle the visibility.
  Sdk().ScriptLoads("banner-1", {LoadStep::Fill(0.0005, 1.0)});
  ads.ShowBanner();
  ads.HideBanner();
  Sdk().ShowBanner("banner-1");  // shown behind the provider's back
  StepSeconds(1.1);
  EXPECT_TRUE(log.Has(LogKind::Info, "OnBannerLoaded"));
  // Only the provider's own calls count as asked for. Its last one was HideBanner, so the load
  // hides the banner again.
  EXPECT_FALSE(Sdk().Banners()[0].visible);
  EXPECT_TRUE(Logged("paid_ad_impression").empty());
}

TEST_F(BannerAndReportsTest, ABannersPaidImpressionIsReportedWithoutAPlacement) {
  AdMediationDefault& ads = Start();
  // A position for another format, set to prove that it doesn't leak into the banner's placement,
  // which stays empty below.
  Quarn::AdStatic::SetCurrentAdPosition("FA_END_LEVEL", EAdFormat::Interstitial);
  Sdk().ScriptLoads("banner-1", {LoadStep::Fill(0.0005, 0.1)});
  ads.ShowBanner();
  StepSeconds(0.3);
  // The network id is read back from the SDK's creative because the script doesn't set it.
  const std::string params = R"({"ad_platform":"MEDIATION","currency":"USD","value":0.0005,"ad_unit_name":"banner-1",)"
                             R"("ad_network":"Test Net","ad_format":"banner","placement":"","ad_unit_network_id":")" +
                             Sdk().Banners()[0].creative->networkPlacement + R"("})";
  EXPECT_EQ(Logged("paid_ad_impression"), (std::vector<std::string>{"event paid_ad_impression " + params}));
  // The same impression goes out under two event names with identical parameters.
  EXPECT_EQ(Logged("ad_impression"), (std::vector<std::string>{"event ad_impression " + params}));
  EXPECT_EQ(AttributionLines().size(), 1u);
  // In the attribution record the placement field holds the ad format, not the position in the
  // game.
  EXPECT_NE(AttributionLines()[0].find(R"("kind":"ad_revenue","source":"mediation_sdk","revenue":0.0005,"currency":"USD",)"
                                       R"("network":"Test Net","ad_unit":"banner-1","placement":"banner")"),
            std::string::npos)
      << AttributionLines()[0];
  EXPECT_EQ(eventLines, (std::vector<std::string>{R"(event: ad_shown format=banner placement="" network="Test Net" revenue=0.0005)"}));
}

TEST_F(BannerAndReportsTest, ARewardedImpressionCarriesItsPlacementAndTheAttributionRecordItsFormat) {
  // Must come before Start(), which sets off the load that uses this answer.
  Sdk().ScriptLoads("reward-1", {LoadStep::Fill(0.02, 0)});
  Start();
  std::vector<std::string> impressions;
  auto binding = std::make_shared<Quarn::EventBinding<MediationAdImpressionEvent>>([&](const MediationAdImpressionEvent& event) {
    impressions.push_back(event.AdInfo->adUnitIdentifier + " " + std::string(Platform::Reflection::EnumText(event.AdFormat)));
  });
  Quarn::EventBus<MediationAdImpressionEvent>::Register(binding);
  Step();
  // Set before the show so that the impression, reward and hidden reports all find it.
  Quarn::AdStatic::SetCurrentAdPosition("RW_HINT", EAdFormat::RewardedVideo);
  provider->ShowRewardedVideo(nullptr);
  StepSeconds(4);
  const auto paid = Logged("paid_ad_impression");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NE(paid[0].find(R"("ad_format":"rewarded_video","placement":"RW_HINT")"), std::string::npos) << paid[0];
  ASSERT_EQ(AttributionLines().size(), 1u);
  // The format is sent here even though a position is set, unlike in the analytics event above.
  EXPECT_NE(AttributionLines()[0].find(R"("placement":"rewarded_video")"), std::string::npos);
  EXPECT_EQ(impressions, (std::vector<std::string>{"reward-1 RewardedVideo"}));
  // The order matters to a reader of the log: shown with its revenue, then the reward, then
  // hidden.
  EXPECT_EQ(eventLines, (std::vector<std::string>{R"(event: ad_shown format=rewarded_video placement=RW_HINT network="Test Net" revenue=0.02)",
                                                  "event: ad_reward placement=RW_HINT",
                                                  "event: ad_hidden format=rewarded_video placement=RW_HINT"}));
}

TEST_F(BannerAndReportsTest, AnImpressionWithoutAdInfoIsNotReported) {
  AdRevenueTracking tracking;
  // A null ad info ends the report before any parameters are built, so LastParameters stays empty
  // as well.
  tracking.ImpressionSuccessEvent(nullptr, EAdFormat::Interstitial);
  EXPECT_TRUE(Logged("paid_ad_impression").empty());
  EXPECT_TRUE(AttributionLines().empty());
  EXPECT_TRUE(tracking.LastParameters().empty());
}

TEST_F(BannerAndReportsTest, RoutedCallbacksBecomeBusEvents) {
  std::vector<std::string> events;
  auto loaded = std::make_shared<Quarn::EventBinding<Quarn::AdLoadedEvent>>([&](const Quarn::AdLoadedEvent& e) {
    events.push_back("loaded " + e.AdUnit + " " + std::string(Platform::Reflection::EnumText(e.Format)));
  });
  auto impression = std::make_shared<Quarn::EventBinding<Quarn::AdImpressionEvent>>([&](const Quarn::AdImpressionEvent& e) {
    events.push_back("impression " + e.AdUnit + " at " + e.Position);
  });
  auto paid = std::make_shared<Quarn::EventBinding<Quarn::AdPaidEvent>>([&](const Quarn::AdPaidEvent& e) {
    events.push_back("paid " + Platform::ToText(e.Revenue));
  });
  auto click = std::make_shared<Quarn::EventBinding<Quarn::AdClickEvent>>([&](const Quarn::AdClickEvent& e) {
    events.push_back("click " + std::string(Platform::Reflection::EnumText(e.Format)));
  });
  Quarn::EventBus<Quarn::AdLoadedEvent>::Register(loaded);
  Quarn::EventBus<Quarn::AdImpressionEvent>::Register(impression);
  Quarn::EventBus<Quarn::AdPaidEvent>::Register(paid);
  Quarn::EventBus<Quarn::AdClickEvent>::Register(click);
  // The hanging second load keeps the reload after the first ad from adding another loaded event
  // to the list, and the hanging rewarded load does the same for its format.
  Sdk().ScriptLoads("inter-1", {LoadStep::Fill(0.003, 0), LoadStep::Hang()});
  Sdk().ScriptLoads("reward-1", {LoadStep::Hang()});
  Sdk().ScriptShows("inter-1", {EShowOutcome::Click});
  Start();
  Step();
  provider->ShowInterstitial(nullptr);  // through the provider, so no placement is recorded
  // Set after the show was asked for, yet the impression carries it: the position is read when the
  // impression arrives, not when ShowInterstitial is called.
  Quarn::AdStatic::SetCurrentAdPosition("FA_REPLAY", EAdFormat::Interstitial);
  StepSeconds(3);
  EXPECT_EQ(events, (std::vector<std::string>{"loaded inter-1 Interstitial", "impression inter-1 at FA_REPLAY", "paid 0.003",
                                              "click Interstitial"}));
}

TEST_F(BannerAndReportsTest, TheFullscreenFlagIsUpFromDisplayToHiddenAndForABannersLandingPage) {
  // One fill for the completed show and one for the failing show; the hanging third load stops the
  // cycle there.
  Sdk().ScriptLoads("inter-1", {LoadStep::Fill(0.003, 0), LoadStep::Fill(0.003, 0), LoadStep::Hang()});
  Sdk().ScriptShows("inter-1", {EShowOutcome::Complete, EShowOutcome::DisplayFail});
  AdMediationDefault& ads = Start();
  Step();
  auto* state = Quarn::IAdFullScreenShowingState::Global();
  ads.ShowInterstitial(nullptr);
  // The show has been asked for but no ad is up yet; the flag follows the display, not the
  // request.
  EXPECT_FALSE(state->IsShowing());
  StepSeconds(0.2);
  EXPECT_TRUE(state->IsShowing());
  EXPECT_TRUE(Quarn::AdStatic::IsFullscreenAdsShowing());
  StepSeconds(2);
  EXPECT_FALSE(state->IsShowing());
  EXPECT_FALSE(Quarn::AdStatic::IsFullscreenAdsShowing());
  // Lets the reload that follows the closed ad bring the second fill, without which the next show
  // would be refused.
  StepSeconds(0.1);
  ASSERT_TRUE(ads.ShowInterstitial(nullptr));
  StepSeconds(0.3);
  EXPECT_FALSE(state->IsShowing());  // a failed display changes nothing

  ads.ShowBanner();
  StepSeconds(0.6);
  // Pressing the banner opens its landing page, which covers the screen and so raises the flag
  // until the page is closed.
  ASSERT_TRUE(Sdk().PressBanner("banner-1"));
  Step();
  EXPECT_TRUE(state->IsShowing());
  ASSERT_TRUE(Sdk().PressCloseBannerLanding("banner-1"));
  Step();
  EXPECT_FALSE(state->IsShowing());
}

TEST_F(BannerAndReportsTest, DirectBiddingIdsAreTheRemoteListWithoutBlanksMatchedIgnoringCase) {
  DirectBiddingIdsProvider ids;
  EXPECT_FALSE(ids.ContainsId("abc"));
  // Split at the bars, trimmed and with blanks dropped, this gives abc-1, def-2 and ghi. Case is
  // ignored only when matching; Ids() returns the text as the list has it.
  remote.values["id_Direct_Bidding"] = " abc-1 | def-2 ||ghi ";
  EXPECT_TRUE(ids.ContainsId("ABC-1"));
  EXPECT_TRUE(ids.ContainsId("ghi"));
  // Whole ids are matched: abc is only the beginning of abc-1.
  EXPECT_FALSE(ids.ContainsId("abc"));
  EXPECT_EQ(ids.Ids(), (std::vector<std::string>{"abc-1", "def-2", "ghi"}));
  // The same object follows a change of the remote text at the next question, so no id of the old
  // list lingers.
  remote.values["id_Direct_Bidding"] = "";
  EXPECT_FALSE(ids.ContainsId("abc-1"));
  EXPECT_TRUE(ids.Ids().empty());
}

TEST_F(BannerAndReportsTest, WithoutARemoteServiceTheDirectBiddingIdsKeepTheirValue) {
  remote.values["id_Direct_Bidding"] = "kept";
  DirectBiddingIdsProvider ids;
  // Asked once while the service is registered, so the list has been read before the service goes.
  EXPECT_TRUE(ids.ContainsId("kept"));
  // Drops the registered service. A missing service logs an error and leaves the last list in use,
  // whereas a service that answers with a changed text replaces it.
  Platform::StaticState::ResetAll();
  EXPECT_TRUE(ids.ContainsId("KEPT"));
  EXPECT_TRUE(log.Has(LogKind::Error, "IRemoteConfig is null!"));
}

TEST_F(BannerAndReportsTest, AFailedDisplayHasALineWithItsReason) {
  Sdk().ScriptLoads("inter-1", {LoadStep::Fill(0.003, 0), LoadStep::Hang()});
  Sdk().ScriptShows("inter-1", {EShowOutcome::DisplayFail});
  Start();
  Step();
  Quarn::AdStatic::SetCurrentAdPosition("FA_FAIL_LEVEL", EAdFormat::Interstitial);
  provider->ShowInterstitial(nullptr);
  StepSeconds(0.3);
  // The whole list is compared, so a failed display must give neither an ad_shown nor an ad_hidden
  // line.
  EXPECT_EQ(eventLines, (std::vector<std::string>{
                            R"(event: ad_failed format=interstitial placement=FA_FAIL_LEVEL reason="The ad could not be displayed")"}));
  // A value with a blank, or an empty one, is put in double quotes, and double quotes inside it
  // become single ones, so the end of each value stays clear. Plain values such as FA_FAIL_LEVEL
  // above stay bare.
  EXPECT_EQ(AdEventLog::Line("x", {{"a", "b c"}, {"d", ""}, {"e", "say \"hi\""}}), R"(event: x a="b c" d="" e="say 'hi'")");
}

}  // namespace
