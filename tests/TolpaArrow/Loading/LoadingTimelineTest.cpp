// The loading scene's timeline on the stepped clock: the splash, the music under the saved switches, the
// bar and its percentage, and the main scene let in at the minimum time or three seconds after its load
// is ready, whichever is later.
#include <string>

#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "LoadingTest.h"

namespace TolpaArrow {
namespace {

class LoadingTimelineTest : public LoadingTests::LoadingTest {
 protected:
  bool SplashShown() const { return manager->splashScreenElement->GetNode()->ActiveSelf(); }
  bool LoadingShown() const { return manager->loadingElement->GetNode()->ActiveSelf(); }
  float Fill() const { return manager->progressBar->FillAmount(); }
  std::string Percent() const { return manager->loadingText->GetText(); }
};

TEST(LoadingPercentTest, TheFillTimesAHundredCutToAnInteger) {
  struct Case {
    float fill;
    const char* text;
  };
  const Case cases[] = {{0, "0%"}, {0.36f, "36%"}, {0.369f, "36%"}, {0.5f, "50%"}, {0.999f, "99%"}, {1, "100%"}};
  for (const auto& c : cases) EXPECT_EQ(LoadingManager::PercentText(c.fill), c.text) << c.fill;
}

TEST_F(LoadingTimelineTest, AFastLoadComesInAtTheMinimumTimeWithTheMusicFromTheSplashOn) {
  RegisterMainScene(1);
  Launch();
  ASSERT_TRUE(manager);
  EXPECT_TRUE(SplashShown());
  EXPECT_FALSE(LoadingShown());
  EXPECT_EQ(Percent(), "0%");

  RunTo(1.8 - FRAME);
  EXPECT_FALSE(MusicPlaying()) << "the splash alone, in silence";
  RunTo(1.8 + FRAME);
  EXPECT_TRUE(MusicPlaying()) << "the game-play music from 1.8 s";

  RunTo(2.5);
  EXPECT_TRUE(SplashShown()) << "fading";
  EXPECT_LT(manager->splashScreenElement->Alpha(), 0.5f);
  EXPECT_EQ(stepsRun, 0) << "nothing loads before the splash has gone";
  RunTo(2.6 + 2 * FRAME);
  EXPECT_FALSE(SplashShown());
  EXPECT_TRUE(LoadingShown());
  ASSERT_TRUE(loadedAt);
  EXPECT_NEAR(*loadedAt, 2.6, 3 * FRAME);

  RunTo(4.9 + FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4);
  EXPECT_EQ(Percent(), "36%");
  RunTo(5.6 - FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4) << "held there three seconds after the load was ready";
  RunTo(5.8);
  EXPECT_GT(Fill(), 0.5f);
  EXPECT_EQ(Percent(), LoadingManager::PercentText(Fill()));

  RunTo(6 - FRAME);
  EXPECT_FALSE(activatedAt);
  RunTo(6 + FRAME);
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, 6, FRAME);
  EXPECT_EQ(activations, 1);
  EXPECT_NE(Engine::SceneManager::ActiveScene().Name(), "Loading");
  EXPECT_FALSE(Engine::FindFirstObjectOfType<LoadingManager>()) << "the loading scene is gone";
  RunTo(8);
  EXPECT_TRUE(MusicPlaying()) << "the music plays on across the scene change";
}

TEST_F(LoadingTimelineTest, ASavedMusicSwitchOffKeepsTheGameSilentAcrossTheSceneChange) {
  Player().musicOn = false;
  Player().sfxOn = false;
  RegisterMainScene(1);
  Launch();
  for (double t = 0.5; t <= 9; t += 0.5) {
    RunTo(t);
    EXPECT_FALSE(MusicPlaying()) << t;
  }
  ASSERT_TRUE(activatedAt);
  EXPECT_FALSE(AudioManager::Instance()->MusicOn());
  EXPECT_FALSE(AudioManager::Instance()->SfxOn());
  EXPECT_EQ(AudioManager::Instance()->bgMusicAudioSource->GetMusic() != nullptr, true)
      << "the game-play music is ready for when the player switches it on";
}

TEST_F(LoadingTimelineTest, ASlowLoadReadyAtTenSecondsComesInThreeSecondsLater) {
  // A step a frame from 2.6 s: ready at 10 s (and a count whose last progress rounds a hair below 0.9).
  RegisterMainScene(444);
  Launch();
  while (!loadedAt) Step();
  EXPECT_NEAR(*loadedAt, 10, 0.05);
  const double ready = *loadedAt;

  RunTo(ready + 3 - FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4) << "the bar stays at 36 % until three seconds after the ready point";
  EXPECT_EQ(Percent(), "36%");
  EXPECT_FALSE(activatedAt);
  RunTo(ready + 3 + 2 * FRAME);
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, ready + 3, 1.1 * FRAME) << "the minimum time has long passed";
  EXPECT_EQ(activations, 1) << "the hold at the ready point runs once";
}

TEST_F(LoadingTimelineTest, StoppedGameTimeStopsEveryWaitAndTween) {
  RegisterMainScene(1);
  Launch();
  RunTo(1.0);
  Engine::Time::SetTimeScale(0);
  StepSeconds(3);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(SplashShown());
  Engine::Time::SetTimeScale(1);
  RunTo(1.8 + FRAME);
  EXPECT_TRUE(MusicPlaying());

  RunTo(4.0);
  const float fill = Fill();
  Engine::Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_FLOAT_EQ(Fill(), fill);
  EXPECT_FALSE(activatedAt) << "the minimum counts game time";
  Engine::Time::SetTimeScale(1);
  RunTo(6 + FRAME);
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, 6, FRAME);
}

TEST_F(LoadingTimelineTest, TheSplashEffectsCloseWhenTheSplashEnds) {
  RegisterMainScene(1);
  Launch();
  Engine::Node* mascot = manager->splashScreenElement->GetNode()->Find("Mascot");
  ASSERT_NE(mascot, nullptr);
  RunTo(1.7);
  EXPECT_TRUE(mascot->ActiveSelf());
  EXPECT_NEAR(mascot->LocalScale().x, 1, 1e-3) << "zoomed in";
  RunTo(1.8 + 0.15);
  EXPECT_LT(mascot->LocalScale().x, 0.95f) << "zooming out";
  RunTo(2.1 + 2 * FRAME);
  EXPECT_FALSE(mascot->ActiveSelf()) << "closed within the pause";
}

}  // namespace
}  // namespace TolpaArrow
