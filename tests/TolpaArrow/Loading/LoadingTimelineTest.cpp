// The loading scene's timeline on the stepped clock: the main scene loading behind the splash, the music
// under the saved switches, the bar and its percentage, and the main scene let in once the bar is full, at
// the minimum time or three seconds after its load is ready, whichever is later.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "LoadingTest.h"
#include "TolpaArrow/Runtime/LoadingSystem/MainSceneAssets.h"

namespace TolpaArrow {
namespace {

// The readers go through manager, which reads empty once the main scene replaces the loading
// scene, so they may be called only while the loading scene is up.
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
  // The cut matters at the ends: 0.369 gives 36.9 and reads 36%, and 0.999 gives 99.9 and reads
  // 99%, so 100% appears only for a full bar.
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

  // Stopping one frame before and one frame after 1.8 s pins the start of the music without
  // relying on which frame lands on the exact time.
  RunTo(1.8 - FRAME);
  EXPECT_FALSE(MusicPlaying()) << "the splash alone, in silence";
  RunTo(1.8 + FRAME);
  EXPECT_TRUE(MusicPlaying()) << "the game-play music from 1.8 s";

  RunTo(2.5);
  EXPECT_TRUE(SplashShown()) << "fading";
  EXPECT_LT(manager->splashScreenElement->Alpha(), 0.5f);
  ASSERT_TRUE(loadedAt) << "the main scene loads behind the splash";
  EXPECT_LT(*loadedAt, 2 * FRAME);
  RunTo(2.6 + 2 * FRAME);
  EXPECT_FALSE(SplashShown());
  EXPECT_TRUE(LoadingShown());

  // The first rise ends at 0.36 by 4.9 s; the fill then stands still until 5.6 s and covers the
  // rest by 6 s.
  RunTo(4.9 + FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4);
  EXPECT_EQ(Percent(), "36%");
  RunTo(5.6 - FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4) << "held there three seconds after the load was ready";
  RunTo(5.8);
  EXPECT_GT(Fill(), 0.5f);
  // Between the holds the exact fill isn't pinned, so the text is checked against the fill of the
  // same frame.
  EXPECT_EQ(Percent(), LoadingManager::PercentText(Fill()));

  RunTo(6 - FRAME);
  EXPECT_FALSE(activatedAt);
  RunTo(6 + 2 * FRAME);
  ASSERT_TRUE(activatedAt);
  // A tolerance of half a frame leaves room for a single frame's clock reading, so coming in one
  // frame early or late fails.
  EXPECT_NEAR(*activatedAt, 6 + FRAME, FRAME / 2) << "the frame after the one that drew the bar full";
  EXPECT_EQ(activations, 1);
  EXPECT_NE(Engine::SceneManager::ActiveScene().Name(), "Loading");
  EXPECT_FALSE(Engine::FindFirstObjectOfType<LoadingManager>()) << "the loading scene is gone";
  // MusicPlaying asks the AudioManager and not the loading scene's manager, so it can still be
  // called after the scene change.
  RunTo(8);
  EXPECT_TRUE(MusicPlaying()) << "the music plays on across the scene change";
}

// This main scene is built by hand instead of through RegisterMainScene, so loadedAt stays unset
// and the ready moment has to be read from the load operation's progress.
TEST_F(LoadingTimelineTest, WithTheGamesOwnAssetsTheBarFollowsTheFastLoadTimelineAndIsSeenFull) {
  Engine::SceneDefinition main;
  main.name = "Main";
  MainSceneAssets::AddLoadSteps(main);
  main.build = [this] {
    activatedAt = Engine::Time::GameTimeAsDouble();
    ++activations;
  };
  Engine::SceneManager::RegisterScene(1, std::move(main));
  Launch();
  ASSERT_TRUE(manager);

  // What each frame drew while the loading scene was up.
  struct Sample {
    double time;
    bool shown;
    float fill;
    std::string percent;
  };
  std::vector<Sample> drawn;
  std::optional<double> readyAt;
  // The ten-second limit ends the loop if the main scene never comes in; the assertion on
  // activatedAt then fails instead of the test hanging.
  while (!activatedAt && Engine::Time::GameTimeAsDouble() < 10) {
    Step();
    // The step that lets the main scene in also takes the loading scene away, so this check must
    // come before anything reads through manager. The last sample is therefore the last frame of
    // the loading scene.
    if (!manager) break;
    if (!readyAt && manager->LoadOperation()->Progress() >= LoadingManager::READY_PROGRESS) {
      readyAt = Engine::Time::GameTimeAsDouble();
    }
    drawn.push_back({Engine::Time::GameTimeAsDouble(), LoadingShown(), Fill(), Percent()});
  }
  ASSERT_TRUE(readyAt);
  EXPECT_LT(*readyAt, 2.6) << "the assets loaded behind the splash";
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, 6 + FRAME, FRAME / 2) << "at the minimum time, once the full bar was drawn";
  EXPECT_EQ(activations, 1);

  // Gives the sample nearest to a time, since frames needn't fall exactly on it. It needs at least
  // one sample, which the assertion on readyAt ensures: the pass that sets readyAt also adds a
  // sample.
  const auto at = [&drawn](double time) {
    return *std::min_element(drawn.begin(), drawn.end(), [time](const Sample& a, const Sample& b) {
      return std::abs(a.time - time) < std::abs(b.time - time);
    });
  };
  struct Reading {
    double time;
    bool shown;
    float low, high;  // the fill's bounds
    const char* percent;  // nullptr: the fill's own text
  };
  const Reading readings[] = {{1.0, false, 0, 0, "0%"},          {2.55, false, 0, 0, "0%"},
                              {2.6 + FRAME, true, 0, 0.02f, nullptr}, {3.75, true, 0.1f, 0.3f, nullptr},
                              {4.9 + FRAME, true, 0.36f, 0.36f, "36%"}, {5.3, true, 0.36f, 0.36f, "36%"},
                              {5.6, true, 0.36f, 0.36f, "36%"},   {5.8, true, 0.5f, 0.99f, nullptr},
                              {6.0, true, 1, 1, "100%"}};
  for (const Reading& reading : readings) {
    SCOPED_TRACE(reading.time);
    const Sample sample = at(reading.time);
    EXPECT_EQ(sample.shown, reading.shown);
    EXPECT_GE(sample.fill, reading.low - 1e-4f);
    EXPECT_LE(sample.fill, reading.high + 1e-4f);
    EXPECT_EQ(sample.percent, reading.percent ? std::string(reading.percent) : LoadingManager::PercentText(sample.fill));
  }
  // The bar never stalls: from the last hold it rises every frame until it is full.
  for (std::size_t i = 1; i < drawn.size(); ++i) {
    // Two frames after 5.6 s are left for the last rise to begin. Testing the previous fill
    // against 1 lets full frames repeat at the end without counting as a stall.
    if (drawn[i].time > 5.6 + 2 * FRAME && drawn[i - 1].fill < 1) EXPECT_GT(drawn[i].fill, drawn[i - 1].fill) << drawn[i].time;
  }
  // Searching from the back finds the last frame that showed the loading view; its fill must be
  // exactly 1, with no tolerance.
  const auto lastShown = std::find_if(drawn.rbegin(), drawn.rend(), [](const Sample& s) { return s.shown; });
  ASSERT_NE(lastShown, drawn.rend());
  EXPECT_EQ(lastShown->fill, 1.0f) << "the last frame of the loading view shows a full bar";
  EXPECT_EQ(lastShown->percent, "100%");
}

TEST_F(LoadingTimelineTest, ASavedMusicSwitchOffKeepsTheGameSilentAcrossTheSceneChange) {
  // Both switches are turned off before Launch, so they already stand when the loading scene
  // starts.
  Player().musicOn = false;
  Player().sfxOn = false;
  RegisterMainScene(1);
  Launch();
  // Samples every half second up to 9 s, well past the entry at about 6 s; the assertion on
  // activatedAt after the loop proves the scene change was covered.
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

TEST_F(LoadingTimelineTest, ASlowLoadReadyAtTenSecondsComesInThreeSecondsLaterOnceTheBarIsFull) {
  // A step a frame from launch: ready at 10 s.
  RegisterMainScene(600);
  Launch();
  while (!loadedAt) Step();
  // 600 steps at one a frame make 10 s at 60 frames a second; 0.05 s allows about three frames
  // either way.
  EXPECT_NEAR(*loadedAt, 10, 0.05);
  // Later times are counted from the moment actually observed, so a small offset in the load
  // doesn't shift the bounds below.
  const double ready = *loadedAt;

  RunTo(ready + 3 - FRAME);
  EXPECT_NEAR(Fill(), 0.36f, 1e-4) << "the bar stays at 36 % until three seconds after the ready point";
  EXPECT_EQ(Percent(), "36%");
  EXPECT_FALSE(activatedAt);
  RunTo(ready + 3 + LoadingManager::LAST_FILL_TIME - FRAME);
  EXPECT_FALSE(activatedAt) << "the minimum time has long passed, but the bar is still filling";
  EXPECT_GT(Fill(), 0.9f);
  RunTo(ready + 3 + LoadingManager::LAST_FILL_TIME + 3 * FRAME);
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, ready + 3 + LoadingManager::LAST_FILL_TIME, 2 * FRAME);
  EXPECT_EQ(activations, 1) << "the hold at the ready point runs once";
}

TEST_F(LoadingTimelineTest, StoppedGameTimeStopsEveryWaitAndTween) {
  RegisterMainScene(1);
  Launch();
  RunTo(1.0);
  Engine::Time::SetTimeScale(0);
  // RunTo waits for the game clock, which stands still at scale 0, and would never return;
  // StepSeconds is used while time is stopped.
  StepSeconds(3);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_TRUE(SplashShown());
  Engine::Time::SetTimeScale(1);
  RunTo(1.8 + FRAME);
  EXPECT_TRUE(MusicPlaying());

  // At 4 s the bar is between its start and the hold at 0.36, so an unchanged fill shows a stopped
  // tween and not the hold.
  RunTo(4.0);
  const float fill = Fill();
  Engine::Time::SetTimeScale(0);
  StepSeconds(5);
  EXPECT_FLOAT_EQ(Fill(), fill);
  EXPECT_FALSE(activatedAt) << "the minimum counts game time";
  Engine::Time::SetTimeScale(1);
  // The eight seconds spent stopped, three and then five, leave the entry at the same game time as
  // in an undisturbed run.
  RunTo(6 + 2 * FRAME);
  ASSERT_TRUE(activatedAt);
  EXPECT_NEAR(*activatedAt, 6 + FRAME, FRAME / 2);
}

TEST_F(LoadingTimelineTest, TheSplashEffectsCloseWhenTheSplashEnds) {
  RegisterMainScene(1);
  Launch();
  Engine::Node* mascot = manager->splashScreenElement->GetNode()->Find("Mascot");
  ASSERT_NE(mascot, nullptr);
  RunTo(1.7);
  EXPECT_TRUE(mascot->ActiveSelf());
  EXPECT_NEAR(mascot->LocalScale().x, 1, 1e-3) << "zoomed in";
  // Halfway through the 0.3 s between 1.8 s and 2.1 s the mascot must have shrunk visibly, which
  // tells a gradual close from a sudden one.
  RunTo(1.8 + 0.15);
  EXPECT_LT(mascot->LocalScale().x, 0.95f) << "zooming out";
  RunTo(2.1 + 2 * FRAME);
  EXPECT_FALSE(mascot->ActiveSelf()) << "closed within the pause";
}

}  // namespace
}  // namespace TolpaArrow
