// The sound service on the stepped clock and the silent backend: the library's lookup, one-shot sounds on
// their own objects, the sound and music switches, unknown ids, and the music source's three states.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Random.h"
#include "EngineTest.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Music.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Runtime.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SettingAsset.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioLibrary.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

using Engine::AudioSource;
using Engine::Node;
using Platform::LogKind;

// This is compared with whole log messages, so it has to follow the lookup's wording exactly, and
// no test library may define an entry called "nope".
constexpr const char* NOT_FOUND = "Audio clip with ID nope not found in AudioLibrary.";

class AudioManagerTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    auto silent = std::make_unique<Engine::NullAudioBackend>();
    // The raw pointer is taken before the move, since the device then owns the backend and the
    // local pointer is empty. It is good only while the device keeps this backend.
    backend = silent.get();
    Engine::AudioDevice::UseBackend(std::move(silent));
    // A fixed seed gives each test the same sequence from this generator, so random choices repeat
    // from run to run.
    Corvane::Runtime::Utils::Random::InitState(11);
  }

  // Puts a library of the test's own in place of the packaged one.
  static void UseLibrary(std::vector<AudioClipData> entries) {
    auto library = std::make_unique<AudioLibrary>();
    library->audioClips = std::move(entries);
    library->bgMusic = "music_gameplay";
    library->bgHome = "music_home";
    // Init is not called here, so the lookup over these entries is left to the audio service. Each
    // test does this before its first use of the service.
    Platform::SettingAssetSlot<AudioLibrary>() = std::move(library);
  }
  static AudioManager& Audio() { return *AudioManager::Instance(); }
  static AudioSource& Music() { return *Audio().bgMusicAudioSource; }
  // The one-shot sound objects alive now.
  static std::vector<AudioSource*> OneShots() {
    std::vector<AudioSource*> found;
    for (AudioSource* source : Engine::FindObjectsOfType<AudioSource>()) {
      // Searching backwards from position 0 can match only at the start, which makes this a prefix
      // test: "Audio win" passes. The prefix sets one-shots apart from the other audio sources in
      // the scene, such as the music.
      if (source->GetNode()->Name().rfind("Audio ", 0) == 0) found.push_back(source);
    }
    // The pointers do not own the sources. Fetch them again after stepping the clock past a clip's
    // end, because the object is gone by then.
    return found;
  }

  Engine::NullAudioBackend* backend = nullptr;
};

TEST_F(AudioManagerTest, ThePackagedLibraryHoldsEverySoundTheGameAsksFor) {
  auto& library = AudioLibrary::Instance();
  library.Init();
  for (const char* id : {"arrow_tap", "arrow_stun", "button_click", "fail", "win"}) {
    SCOPED_TRACE(id);
    const AudioClipData* entry = library.GetAudio(id);
    ASSERT_NE(entry, nullptr);
    // An entry without clips plays nothing and logs nothing, so a gap in the packaged data would
    // go unnoticed without this check.
    ASSERT_FALSE(entry->clips.empty());
    for (const auto& clip : entry->clips) EXPECT_TRUE(Engine::AudioClip::Load(clip)) << clip;
    EXPECT_GT(entry->volumeMultiplier, 0);
    EXPECT_LE(entry->volumeMultiplier, 1);
  }
  EXPECT_TRUE(Engine::Music::Load(library.bgMusic));
  EXPECT_TRUE(Engine::Music::Load(library.bgHome));
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(AudioManagerTest, TheLookupIsBuiltAnewAndTheLaterOfTwoEntriesCounts) {
  AudioLibrary library;
  library.audioClips = {{"a", {"first"}}, {"b", {"other"}}, {"a", {"second"}}};
  EXPECT_EQ(library.GetAudio("a"), nullptr) << "nothing before Init";
  library.Init();
  ASSERT_NE(library.GetAudio("a"), nullptr);
  // Both "a" entries are in the list, and the one further down replaces the earlier one in the
  // lookup.
  EXPECT_EQ(library.GetAudio("a")->clips, std::vector<std::string>{"second"});

  library.audioClips = {{"b", {"other"}}};
  // The second Init has to drop old keys as well as add new ones; otherwise "a" would still give
  // "second".
  library.Init();
  // The lookups before this point may have logged too, so the log is emptied to count one miss
  // alone.
  log.Clear();
  EXPECT_EQ(library.GetAudio("a"), nullptr);
  EXPECT_EQ(log.Messages(LogKind::Error), std::vector<std::string>{"Audio clip with ID a not found in AudioLibrary."});
}

TEST_F(AudioManagerTest, AOneShotPlaysOnItsOwnObjectAndGoesOnceTheClipHasRun) {
  // The entry's numbers multiply those of the call: volume 0.5 x 0.8 = 0.4 and pitch 1.5 x 0.5 =
  // 0.75. Swapped multipliers would give 0.25 and 1.2 and fail below.
  UseLibrary({{"win", {"win"}, 0.8f, 0.5f}});
  Audio().PlayClipAtPoint("win", {1, 2, 3}, 0.5f, 1.5f, 0, 0);
  const auto shots = OneShots();
  ASSERT_EQ(shots.size(), 1u);
  AudioSource& shot = *shots[0];
  // The reference does not keep the node alive; it turns false once the node is destroyed. After
  // that, shot must not be touched.
  const Engine::Ref<Node> object = shot.GetNode();
  EXPECT_EQ(object->Name(), "Audio win");
  EXPECT_EQ(object->Position(), glm::vec3(1, 2, 3));
  EXPECT_TRUE(shot.IsPlaying());
  EXPECT_FLOAT_EQ(shot.Volume(), 0.4f);
  EXPECT_FLOAT_EQ(shot.Pitch(), 0.75f);
  EXPECT_FLOAT_EQ(shot.SpatialBlend(), 0);
  ASSERT_EQ(backend->Voices().size(), 1u);
  EXPECT_EQ(backend->Voices().begin()->second.resource, "win");

  // The two steps bracket the end: the object is still there 0.1 s before Length() and gone 0.1 s
  // after it.
  StepSeconds(shot.Length() - 0.1);
  EXPECT_TRUE(object);
  StepSeconds(0.2);
  EXPECT_FALSE(object);
}

TEST_F(AudioManagerTest, EachPlaybackPicksOneOfTheEntrysClips) {
  UseLibrary({{"tap", {"arrow_tap_1", "arrow_tap_2", "arrow_tap_3"}}});
  std::set<std::string> heard;
  // No frame is stepped between the calls, so none of the thirty sounds can end before they are
  // counted.
  for (int i = 0; i < 30; ++i) AudioManager::PlaySound("tap");
  for (AudioSource* shot : OneShots()) heard.insert(shot->Clip()->Name());
  EXPECT_EQ(heard, (std::set<std::string>{"arrow_tap_1", "arrow_tap_2", "arrow_tap_3"}));
  EXPECT_EQ(OneShots().size(), 30u) << "overlapping sounds each have their own object";
}

TEST_F(AudioManagerTest, WithSoundOffNothingPlaysAndNothingIsLoggedButTheMusicGoesOn) {
  UseLibrary({{"win", {"win"}}});
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay);
  ASSERT_TRUE(Music().IsPlaying());
  Audio().SetSfxOn(false);
  Audio().PlayClipAtPoint("win", {}, 1, 1, 0, 0);
  // With sound off even an unknown id must stay silent in the log, so the switch has to be tested
  // before the lookup reports a miss.
  Audio().PlayClipAtPoint("nope", {}, 1, 1, 0, 0);
  EXPECT_TRUE(OneShots().empty());
  EXPECT_EQ(log.Total(), 0);
  EXPECT_TRUE(Music().IsPlaying());

  Audio().SetSfxOn(true);
  AudioManager::PlaySound("win");
  // Exactly one object shows that the sounds refused while the switch was off were dropped, not
  // queued.
  EXPECT_EQ(OneShots().size(), 1u);
}

TEST_F(AudioManagerTest, AnUnknownIdIsLoggedTwiceAndAnEmptyEntryPlaysNothing) {
  UseLibrary({{"silent", {}}});
  AudioManager::PlaySound("nope");
  // A direct lookup logs a miss once, while one request through the service logs it twice. The
  // exact list pins that number.
  EXPECT_EQ(log.Messages(LogKind::Error), (std::vector<std::string>{NOT_FOUND, NOT_FOUND}));
  AudioManager::PlaySound("silent");
  EXPECT_TRUE(OneShots().empty());
  EXPECT_EQ(backend->Started(), 0);
  EXPECT_EQ(log.Count(LogKind::Error), 2);
}

TEST_F(AudioManagerTest, ADelayedSoundWaitsInGameTime) {
  UseLibrary({{"win", {"win"}}});
  Audio().PlayClipAtPoint("win", {}, 1, 1, 0.5f, 0);
  // The object is made at once; only its playback waits for the delay.
  ASSERT_EQ(OneShots().size(), 1u);
  AudioSource& shot = *OneShots()[0];
  // At scale 0 a whole second of frames adds no game time, so the 0.5 s delay is still untouched
  // afterwards.
  Engine::Time::SetTimeScale(0);
  StepSeconds(1);
  EXPECT_FALSE(shot.IsPlaying());
  Engine::Time::SetTimeScale(1);
  // This stops two frames short of the delay and the next step ends one frame past it, so rounding
  // at the frame boundary cannot decide the result.
  StepSeconds(0.5 - 2 * FRAME);
  EXPECT_FALSE(shot.IsPlaying());
  StepSeconds(3 * FRAME);
  EXPECT_TRUE(shot.IsPlaying());
}

TEST_F(AudioManagerTest, ASoundAskedForInTheFrameTheServiceIsMadeIsFound) {
  UseLibrary({{"win", {"win"}}});
  AudioManager::PlaySound("win");  // before the service's start hook has run
  EXPECT_EQ(OneShots().size(), 1u);
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(AudioManagerTest, MusicTakesItsTypeAndPlaysOnlyWhileMusicIsOn) {
  UseLibrary({});
  Audio().SetMusicOn(false);
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay, true);
  // The track is set even while music is off, which lets the later switch start it without another
  // request.
  ASSERT_TRUE(Music().GetMusic());
  EXPECT_EQ(Music().GetMusic()->Name(), "music_gameplay");
  EXPECT_FALSE(Music().IsPlaying());
  Audio().SetMusicOn(true);
  Audio().OnSettingsChanged();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_TRUE(Music().Loop());

  Audio().PlayBackgroundMusic(BackgroundMusicType::Home);
  EXPECT_EQ(Music().GetMusic()->Name(), "music_home");
  EXPECT_TRUE(Music().IsPlaying());
}

TEST_F(AudioManagerTest, StoppedMusicStartsOverWhilePausedMusicResumes) {
  UseLibrary({});
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay, true);
  StepSeconds(1);
  // False as the second argument stops the track: it is then neither playing nor paused.
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay, false);
  EXPECT_FALSE(Music().IsPlaying());
  EXPECT_FALSE(Music().IsPaused());
  Audio().OnSettingsChanged();
  EXPECT_TRUE(Music().IsPlaying());
  // A second had been played before the stop, so a position of 0 proves a restart.
  EXPECT_NEAR(Music().Time(), 0, 1e-9);

  // Moves the position away from 0, so that resuming can be told from starting over.
  StepSeconds(1);
  Audio().SetMusicOn(false);
  Audio().OnSettingsChanged();
  EXPECT_TRUE(Music().IsPaused());
  const double held = Music().Time();
  StepSeconds(1);
  Audio().SetMusicOn(true);
  Audio().OnSettingsChanged();
  EXPECT_TRUE(Music().IsPlaying());
  EXPECT_NEAR(Music().Time(), held, 1e-9);
}

TEST_F(AudioManagerTest, ThePlayersSwitchesAreCopiedIn) {
  UseLibrary({{"win", {"win"}}});
  Audio().PlayBackgroundMusic(BackgroundMusicType::GamePlay);
  PlayerData player;
  player.sfxOn = false;
  player.musicOn = false;
  // This one call both copies the switches and pauses or resumes the music; no separate
  // OnSettingsChanged is needed.
  Audio().ApplySwitches(player);
  EXPECT_FALSE(Audio().SfxOn());
  EXPECT_FALSE(Audio().MusicOn());
  EXPECT_TRUE(Music().IsPaused());
  AudioManager::PlaySound("win");
  EXPECT_TRUE(OneShots().empty());

  player.sfxOn = true;
  player.musicOn = true;
  Audio().ApplySwitches(player);
  EXPECT_TRUE(Music().IsPlaying());
  AudioManager::PlaySound("win");
  EXPECT_EQ(OneShots().size(), 1u);
}

}  // namespace
}  // namespace TolpaArrow
