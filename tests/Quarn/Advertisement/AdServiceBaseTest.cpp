// The ad service base and the shared ad state: forwarding with and without a provider, the placement
// recorded first, the not-ready throttle on game time, the provider property, load permissions, test
// devices and the validators.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Quarn/Advertisement/AdInterstitialLoadPermissionValidator.h"
#include "Quarn/Advertisement/AdLoadPermission.h"
#include "Quarn/Advertisement/AdServiceBase.h"
#include "Quarn/Advertisement/AdServiceValidator.h"
#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/AdsTestDevicesProvider.h"
#include "Quarn/Advertisement/DirectBiddingIdsProviderValidator.h"
#include "Quarn/Advertisement/IAdInterstitialLoadPermission.h"
#include "Quarn/Advertisement/IAdRewardedLoadPermission.h"
#include "Quarn/Tracking/AdTrack.h"
#include "Platform/StaticState.h"
#include "Quarn/Advertisement/AdsTest.h"

namespace {

using Platform::LogKind;
using Quarn::AdStatic;
using Quarn::EAdFormat;

// Answers as told and notes what it was asked, with the placement recorded at that moment.
class FakeProvider : public Quarn::IAdProvider {
 public:
  void Init() override { calls.push_back("Init"); }
  bool IsInterstitialReady() const override { return ready; }
  // Runs the close callback before returning, whatever `ready` says, and notes the placement at
  // the moment of the call. A service that recorded the placement after forwarding would leave the
  // previous one in the note.
  bool ShowInterstitial(std::function<void()> onClose) override {
    calls.push_back("ShowInterstitial at " + AdStatic::GetAdsPosition());
    if (onClose) onClose();
    return ready;
  }
  bool IsRewardedVideoReady() const override { return ready; }
  void ShowRewardedVideo(std::function<void()> onReceive) override {
    calls.push_back("ShowRewardedVideo at " + AdStatic::GetAdsPosition());
    if (onReceive) onReceive();
  }
  bool IsBannerShowing() const override { return ready; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }

  // One flag answers all the readiness questions and is also the result of ShowInterstitial, so a
  // test turns the whole provider unready with one assignment.
  bool ready = true;
  std::vector<std::string> calls;
};

class TestAdService : public Quarn::AdServiceBase {
 public:
  void Init() override {}
  // Not owned. Null stands for a service whose provider has not been made yet, which is how each
  // test starts.
  Quarn::IAdProvider* provider = nullptr;

 protected:
  Quarn::IAdProvider* Provider() const override { return provider; }
};

class Permission : public Quarn::IAdInterstitialLoadPermission {
 public:
  bool CanLoad() const override { return false; }
};

class ThrowingAnalytics : public AdsTests::RecordingAnalytics {
 public:
  // Throws from the property call only; events are still recorded by the base class.
  void SetUserProperty(std::string_view, std::string_view) override { throw std::runtime_error("offline"); }
};

class AdServiceBaseTest : public AdsTests::AdsTest {
 protected:
  // AddComponent is enough to register the service: the tests find it through IAdService::Global()
  // with no further call.
  TestAdService* Create() { return Engine::Node::Create("Ads")->AddComponent<TestAdService>(); }
};

TEST_F(AdServiceBaseTest, RegistersAsTheAdServiceWhenCreated) {
  // Checked before Create, so the later success can only come from the component's own
  // registration.
  EXPECT_FALSE(Quarn::AdServiceValidator().IsValid());
  TestAdService* ads = Create();
  EXPECT_EQ(Quarn::IAdService::Global(), ads);
  EXPECT_TRUE(Quarn::AdServiceValidator().IsValid());
  EXPECT_EQ(Quarn::AdServiceValidator().Level(), Quarn::EValidatorLevel::Error);
  EXPECT_EQ(Quarn::AdServiceValidator().Name(), "IAdService");
}

TEST_F(AdServiceBaseTest, WithoutAProviderNothingIsReadyAndRequestsEndAtOnce) {
  TestAdService* ads = Create();
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  EXPECT_FALSE(ads->IsBannerShowing());
  int closed = 0;
  // The close callback must run even when nothing was shown, because a caller that waits for it to
  // go on would otherwise hang. The false result tells it that no ad was seen.
  EXPECT_FALSE(ads->ShowInterstitial("FA_END_LEVEL", [&] { ++closed; }));
  EXPECT_EQ(closed, 1);
  // A null callback is a permitted argument and has to be tested for before it is called.
  EXPECT_FALSE(ads->ShowInterstitial("FA_END_LEVEL", nullptr));
  EXPECT_EQ(AdStatic::GetAdsPosition(), "FA_END_LEVEL");  // recorded, though nothing could be shown
  int rewarded = 0;
  ads->ShowRewardedVideo("RW_HINT", [&] { ++rewarded; });
  // The reward must not be granted without an ad. Three frames are stepped so that a callback put
  // off to a later frame would be caught as well.
  StepFrames(3);
  EXPECT_EQ(rewarded, 0);
  EXPECT_EQ(AdStatic::GetAdsPosition(), "RW_HINT");
  ads->ShowBanner();
  ads->HideBanner();
  ads->DestroyBanner();
  // The count covers all the calls of this test, so making one more kind of call warn, or
  // silencing one, changes it.
  EXPECT_EQ(log.Count(LogKind::Warning, "Ad provider is not initialized."), 3);
}

TEST_F(AdServiceBaseTest, RequestsGoToTheProviderWithThePlacementRecordedFirst) {
  TestAdService* ads = Create();
  FakeProvider provider;
  ads->provider = &provider;
  EXPECT_TRUE(ads->IsInterstitialReady());
  EXPECT_TRUE(ads->ShowInterstitial("FA_REPLAY", nullptr));
  ads->ShowRewardedVideo("RW_CONTINUE", nullptr);
  // Turned unready between two requests to show that the service still forwards the request and
  // passes the provider's false back, instead of answering from its own readiness check.
  provider.ready = false;
  EXPECT_FALSE(ads->ShowInterstitial("FA_FAIL_LEVEL", nullptr));
  ads->ShowBanner();
  ads->HideBanner();
  ads->DestroyBanner();
  // The order is compared as a whole, so a call that is dropped, doubled or swapped fails here.
  EXPECT_EQ(provider.calls, (std::vector<std::string>{"ShowInterstitial at FA_REPLAY", "ShowRewardedVideo at RW_CONTINUE",
                                                      "ShowInterstitial at FA_FAIL_LEVEL", "ShowBanner", "HideBanner",
                                                      "DestroyBanner"}));
  EXPECT_EQ(AdStatic::CurrentAdFormat(), EAdFormat::Interstitial);  // banner calls leave the record alone
  EXPECT_EQ(AdStatic::GetAdsPosition(), "FA_FAIL_LEVEL");
}

TEST_F(AdServiceBaseTest, ThePlacementIsEmptyBeforeAnyRequestAndForOtherFormats) {
  EXPECT_EQ(AdStatic::GetAdsPosition(), "");
  AdStatic::SetCurrentAdPosition("RW_HINT", EAdFormat::RewardedVideo);
  EXPECT_EQ(AdStatic::GetAdsPosition(), "RW_HINT");
  // The format decides whether a placement is given back: the text is set for a banner and for an
  // app-open ad, yet reads as empty.
  AdStatic::SetCurrentAdPosition("somewhere", EAdFormat::Banner);
  EXPECT_EQ(AdStatic::GetAdsPosition(), "");
  AdStatic::SetCurrentAdPosition("somewhere", EAdFormat::AppOpen);
  EXPECT_EQ(AdStatic::GetAdsPosition(), "");
}

TEST_F(AdServiceBaseTest, NotReadyReportsPassAtMostOnceEveryFiveSecondsOfGameTime) {
  // Both formats need an open opportunity first, since a failure is reported against one. Without
  // it a report yields one record and not two, as the next test but one shows.
  Quarn::AdTrack::StartOpportunity(EAdFormat::Interstitial);
  Quarn::AdTrack::StartOpportunity(EAdFormat::RewardedVideo);
  // Throws away the records of the two starts, so that the counts below hold only what the reports
  // send.
  AdTracks();
  // Steps game time up to the given second, raises one report and returns how many records it
  // produced, as AdTracks clears what it hands out. The small tolerance keeps rounding in the
  // summed 0.05 s steps from costing an extra frame.
  const auto reportAt = [&](double seconds, EAdFormat format) {
    while (Engine::Time::GameTimeAsDouble() < seconds - 1e-9) Step(0.05);
    AdStatic::RaiseAdShowFailNotReady("debugger", format);
    return AdTracks().size();
  };
  EXPECT_EQ(reportAt(3.0, EAdFormat::Interstitial), 0u);  // the first 5 s of game time
  EXPECT_EQ(reportAt(6.0, EAdFormat::Interstitial), 2u);  // show_fail, then a new opportunity
  // 10.9 - 6.0 = 4.9 s is too soon and 11.0 - 6.0 = 5.0 s is enough. The second passing also shows
  // that a dropped report does not restart the wait.
  EXPECT_EQ(reportAt(10.9, EAdFormat::RewardedVideo), 0u);  // one throttle for every format
  EXPECT_EQ(reportAt(11.0, EAdFormat::RewardedVideo), 2u);
  Engine::Time::SetTimeScale(0);  // game time stands still, and so does the throttle
  // Game time stays at 11 s through these steps. The target given next must not lie beyond that,
  // because the loop in reportAt could never reach it with the time scale at 0.
  StepSeconds(10);
  EXPECT_EQ(reportAt(11.0, EAdFormat::RewardedVideo), 0u);
}

TEST_F(AdServiceBaseTest, ANotReadyReportForAFormatWithoutAnOpportunityOnlyStartsOne) {
  // Gets past the first 5 s, in which the throttle would drop the report and leave no record to
  // look at.
  StepSeconds(6);
  AdStatic::RaiseAdShowFailNotReady("debugger", EAdFormat::Interstitial);
  const auto records = AdTracks();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].rfind("ad_track action_name=opportunity ad_format=interstitial opportunity_id=", 0), 0u);
}

TEST_F(AdServiceBaseTest, TheProviderIsRememberedAndReported) {
  AdStatic::SetAdProvider(Quarn::EAdProvider::MediationDefault);
  EXPECT_EQ(AdStatic::CurrentAdProvider(), Quarn::EAdProvider::MediationDefault);
  EXPECT_EQ(analytics.properties, (std::vector<std::string>{"ad_provider=mediation_default"}));
}

TEST_F(AdServiceBaseTest, AFailingProviderReportIsAWarningAndTheProviderIsStillRemembered) {
  // Clears the shared state first, so that the throwing service is registered on a fresh start and
  // not on top of the fixture's recorder.
  Platform::StaticState::ResetAll();
  ThrowingAnalytics throwing;
  Quarn::IAnalyticsTracking::Register(&throwing);
  AdStatic::SetAdProvider(Quarn::EAdProvider::MediationBidfloorSuper);
  // Remembering the provider must not depend on the report: the exception is caught inside
  // SetAdProvider and the value is kept.
  EXPECT_EQ(AdStatic::CurrentAdProvider(), Quarn::EAdProvider::MediationBidfloorSuper);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Failed to track ad provider: offline"));
}

TEST_F(AdServiceBaseTest, LoadsArePermittedUnlessARegisteredPermissionSaysNo) {
  EXPECT_TRUE(Quarn::AdLoadPermission::CanLoadInterstitial());
  EXPECT_TRUE(Quarn::AdLoadPermission::CanLoadRewarded());
  EXPECT_FALSE(Quarn::AdInterstitialLoadPermissionValidator().IsValid());
  EXPECT_EQ(Quarn::AdInterstitialLoadPermissionValidator().Level(), Quarn::EValidatorLevel::Warning);
  Permission no;
  // Registers for interstitials only. The rewarded check that follows stays true, so each format
  // asks its own permission and a missing one counts as consent.
  Quarn::IAdInterstitialLoadPermission::Register(&no);
  EXPECT_FALSE(Quarn::AdLoadPermission::CanLoadInterstitial());
  EXPECT_TRUE(Quarn::AdLoadPermission::CanLoadRewarded());
  EXPECT_TRUE(Quarn::AdInterstitialLoadPermissionValidator().IsValid());
  EXPECT_FALSE(Quarn::DirectBiddingIdsProviderValidator().IsValid());
}

TEST_F(AdServiceBaseTest, TestDevicesComeFromTheirAssetOrAreNone) {
  // The empty answer must not be remembered: the asset is written right after this call, and the
  // next call has to read it.
  EXPECT_TRUE(Quarn::AdsTestDevicesProvider::TestDevices().empty());
  WriteSetting("AdsTestDevicesProvider", R"({"testDevices": ["ad-id-1", "ad-id-2"]})");
  EXPECT_EQ(Quarn::AdsTestDevicesProvider::TestDevices(), (std::vector<std::string>{"ad-id-1", "ad-id-2"}));
}

}  // namespace
