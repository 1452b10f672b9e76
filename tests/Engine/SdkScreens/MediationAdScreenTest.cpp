// The mediation SDK's screen: the full-screen test ad follows the SDK and forwards its presses, takes
// every press while it or its landing page is up, and a shown bottom banner keeps its strip clear of the
// game's canvases.
#include <gtest/gtest.h>

#include "Engine/SdkScreens/MediationAdScreen.h"
#include "Platform/Sdk/Mediation/MediationSdk.h"
#include "Engine/UI/UiTest.h"

namespace {

namespace Mediation = Platform::Sdk::Mediation;
using Engine::SdkScreens::MediationAdScreen;

// Runs the ad screen against a simulated mediation SDK with no start or display delay. Each test
// scripts what a load returns, asks the SDK to show an ad or banner, steps frames, and then reads
// the screen's nodes. Control also runs the other way: pressing a node's button changes the SDK's
// state, which the screen picks up on later frames. Game taps and the canvas bounds show what the
// ad blocks and how much room a banner takes.
class MediationAdScreenTest : public UiTesting::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Mediation::SimulationSettings settings;
    settings.initLatency = 0;
    settings.displayLatency = 0;
    settings.interstitialSeconds = 2;
    settings.rewardedSeconds = 3;
    settings.showOutcome = Mediation::EShowMode::Interactive;
    sdk = std::make_unique<Mediation::MediationSdk>(settings);
    // The SDK moves only when pumped, once a frame here, and on unscaled time, so its countdowns
    // do not depend on the game's time scale.
    World().AddFrameHook(Engine::FramePhase::HostQueue, [this] { sdk->Pump(Engine::Runtime::Get().TimeData().unscaledDeltaTime); });
    screen = MediationAdScreen::Create();
    screen->SetSdk(sdk.get());
    // The screen is attached before the SDK starts, and the step after it gives the SDK its first
    // pump.
    sdk->Initialize();
    Step();
  }
  // The SDK goes last, because the frame hook and the screen were both given plain access to it.
  void TearDown() override {
    UiTest::TearDown();
    sdk.reset();
  }
  // The fill must be scripted before the load asks for it. One step lets the load finish before
  // the show call, and two more let the screen follow the SDK.
  void Shown(bool rewarded) {
    sdk->ScriptLoads("unit", {Mediation::LoadStep::Fill(0.01, 0)});
    rewarded ? sdk->LoadRewardedAd("unit") : sdk->LoadInterstitial("unit");
    Step();
    rewarded ? sdk->ShowRewardedAd("unit") : sdk->ShowInterstitial("unit");
    StepFrames(2);
  }
  // Accepts null, so a node that does not exist counts as inactive.
  static bool Active(Engine::Node* node) { return node && node->ActiveInHierarchy(); }
  // Calls the button directly, whatever lies on top of it; the tests use Tap where covering
  // matters. The node must carry a Button.
  static void Press(Engine::Node* node) { node->GetComponent<Engine::UI::Button>()->Press(); }

  std::unique_ptr<Mediation::MediationSdk> sdk;
  MediationAdScreen* screen = nullptr;
};

TEST_F(MediationAdScreenTest, TheTestAdFollowsTheSdkAndItsCloseButtonComesAfterTheCountdown) {
  EXPECT_FALSE(Active(screen->FullscreenNode()));
  Shown(false);
  ASSERT_TRUE(Active(screen->FullscreenNode()));
  EXPECT_FALSE(Active(screen->CloseButton()));
  // Matches interstitialSeconds, after which the close button appears.
  StepSeconds(2);
  ASSERT_TRUE(Active(screen->CloseButton()));
  Press(screen->CloseButton());
  StepFrames(2);
  EXPECT_FALSE(sdk->FullscreenAd());
  EXPECT_FALSE(Active(screen->FullscreenNode()));
}

TEST_F(MediationAdScreenTest, TheAdAndItsLandingPageTakeEveryPress) {
  int clicks = 0;
  MakeButton("Game Button", {0, 0}, {400, 400}, clicks);
  // A first tap proves that the game button can be reached, so the unchanged counts below are due
  // to the ad.
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  Shown(true);
  ASSERT_TRUE(Active(screen->CloseButton()));  // a rewarded ad can be closed at any time
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  Press(screen->LearnMoreButton());
  StepFrames(2);
  EXPECT_TRUE(Active(screen->LandingNode()));
  EXPECT_TRUE(sdk->FullscreenAd()->landingOpen);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 1);
  sdk->PressCloseLanding();
  Step();
  EXPECT_FALSE(Active(screen->LandingNode()));
  Press(screen->CloseButton());
  // With both the landing page and the ad gone, the same tap reaches the game button again and the
  // count goes from 1 to 2.
  StepFrames(2);
  Tap(At({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(MediationAdScreenTest, AShownBannerIsAStripAcrossTheBottomThatTheGameKeepsClearOf) {
  sdk->ScriptLoads("banner", {Mediation::LoadStep::Fill(0.0005, 0)});
  sdk->CreateBanner("banner", Mediation::EBannerPosition::BottomCenter);
  sdk->SetBannerExtraParameter("banner", "adaptive_banner", "true");
  StepFrames(2);
  EXPECT_FALSE(Active(screen->BannerNode("banner")));  // loaded, not shown
  EXPECT_EQ(ui().BottomInset(), 0);

  sdk->ShowBanner("banner");
  Step();
  Engine::Node* banner = screen->BannerNode("banner");
  ASSERT_TRUE(Active(banner));
  const Engine::Rect strip = Engine::UI::RectTransform::Of(*banner)->WorldBounds();
  EXPECT_NEAR(strip.x, 0, 1e-3f);
  EXPECT_NEAR(strip.y, 0, 1e-3f);
  EXPECT_NEAR(strip.width, 1080, 1e-3f);
  EXPECT_NEAR(strip.height, MediationAdScreen::BANNER_HEIGHT, 1e-3f);
  EXPECT_NEAR(ui().BottomInset(), MediationAdScreen::BANNER_HEIGHT, 1e-3f);
  // The inset lifts the canvas's lower edge to the top of the strip.
  EXPECT_NEAR(canvas->Rect().WorldBounds().y, MediationAdScreen::BANNER_HEIGHT, 1e-3f);

  Press(banner);
  StepFrames(2);
  EXPECT_TRUE(Active(screen->LandingNode()));
  // A banner's landing page has its own close call, apart from the full-screen ad's.
  sdk->PressCloseBannerLanding("banner");
  sdk->HideBanner("banner");
  Step();
  EXPECT_FALSE(Active(screen->LandingNode()));
  EXPECT_FALSE(Active(screen->BannerNode("banner")));
  EXPECT_EQ(ui().BottomInset(), 0);
  EXPECT_NEAR(canvas->Rect().WorldBounds().y, 0, 1e-3f);

  // Shown and destroyed with no frame in between; the screen must end up without a node for it.
  sdk->ShowBanner("banner");
  sdk->DestroyBanner("banner");
  StepFrames(2);
  EXPECT_FALSE(screen->BannerNode("banner"));
}

TEST_F(MediationAdScreenTest, ABannerWithoutTheAdaptiveSizeKeepsItsFixedWidth) {
  sdk->ScriptLoads("banner", {Mediation::LoadStep::Fill(0.0005, 0)});
  sdk->CreateBanner("banner", Mediation::EBannerPosition::TopCenter);
  sdk->ShowBanner("banner");
  StepFrames(2);
  const Engine::Rect strip = Engine::UI::RectTransform::Of(*screen->BannerNode("banner"))->WorldBounds();
  EXPECT_NEAR(strip.width, MediationAdScreen::FIXED_BANNER_WIDTH, 1e-3f);
  // World y grows upwards on a screen 1920 high, so the strip's upper edge touches the top.
  EXPECT_NEAR(strip.y + strip.height, 1920, 1e-3f);
  EXPECT_EQ(ui().BottomInset(), 0);  // a top banner keeps no bottom strip
}

}  // namespace
