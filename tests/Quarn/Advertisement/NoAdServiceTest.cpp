// The ad service of a build without ads: never ready, interstitials close at once, banners only warn.
#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Quarn/Advertisement/NoAdService.h"
#include "Quarn/QuarnTest.h"

namespace {

using Platform::LogKind;

// Stands in for an ad provider: creating the component registers it, and calls then answer without
// showing anything.
class NoAdServiceTest : public QuarnTests::QuarnTest {
 protected:
  Quarn::NoAdService* Create() { return Engine::Node::Create("Ads")->AddComponent<Quarn::NoAdService>(); }
};

TEST_F(NoAdServiceTest, RegistersAsTheAdServiceWhenCreated) {
  Quarn::NoAdService* ads = Create();
  EXPECT_EQ(Quarn::IAdService::Global(), ads);
}

TEST_F(NoAdServiceTest, NothingIsEverReadyAndAnInterstitialClosesAtOnce) {
  Quarn::NoAdService* ads = Create();
  ads->Init();
  StepFrames(10);
  EXPECT_FALSE(ads->IsInterstitialReady());
  EXPECT_FALSE(ads->IsRewardedVideoReady());
  EXPECT_FALSE(ads->IsBannerShowing());

  int closed = 0;
  // The close callback runs before the call returns, so a caller that continues on close is not
  // held up, although the answer is false.
  EXPECT_FALSE(ads->ShowInterstitial("FA_END_LEVEL", [&] { ++closed; }));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ads->ShowInterstitial("FA_END_LEVEL", nullptr));

  int rewarded = 0;
  // The reward callback must not run, not even some frames later, because no video was watched.
  ads->ShowRewardedVideo("RW_HINT", [&] { ++rewarded; });
  StepFrames(10);
  EXPECT_EQ(rewarded, 0);
}

TEST_F(NoAdServiceTest, EveryBannerCallWarnsThatNoProviderIsInitialised) {
  Quarn::NoAdService* ads = Create();
  ads->ShowBanner();
  ads->HideBanner();
  ads->DestroyBanner();
  EXPECT_EQ(log.Count(LogKind::Warning, "Ad provider is not initialized."), 3);
}

}  // namespace
