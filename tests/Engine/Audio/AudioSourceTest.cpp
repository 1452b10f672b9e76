// Audio sources on SDL's dummy driver and on the silent backend: state transitions on the stepped clock.
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "AudioFixture.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Music.h"
#include "Engine/Audio/NullAudioBackend.h"
#include "Engine/Core/Runtime.h"
#include "Platform/StderrCapture.h"

namespace {

using Engine::AudioClip;
using Engine::AudioSource;
using Engine::Music;
using Engine::Node;
using Platform::LogKind;

// Drives audio sources through play, pause, stop and looping, and reads back their state and
// position. Time moves only as the tests step the engine clock, so clip ends can be checked just
// before and just after they are due. Most tests run on the dummy driver opened by the base
// fixture; some reopen the device under changed environment variables to force the fallback. The
// last test swaps in a silent backend whose voices can be inspected, to show that the output
// follows the source.
class AudioSourceTest : public TestSupport::AudioTest {
 protected:
  // A null name gives a source with nothing to play, for tests that set music themselves or check
  // the empty case. The node, not the caller, owns the returned component.
  AudioSource* NewSource(const char* clip) {
    auto* source = Node::Create("source")->AddComponent<AudioSource>();
    if (clip) source->SetClip(AudioClip::Load(clip));
    return source;
  }
};

TEST_F(AudioSourceTest, HeadlessRunsOpenTheDummyDriver) {
  EXPECT_TRUE(Engine::AudioDevice::IsOpen());
  EXPECT_EQ(Engine::AudioDevice::DriverName(), "dummy");
}

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  // The name is kept as a bare pointer, so it must outlive this object; the string literals used
  // here do.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // The old value is copied before it is overwritten, as the pointer from getenv may not survive
    // setenv.
    if (const char* before = std::getenv(name)) _saved = before;
    setenv(name, value, 1);
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  ~ScopedEnv() {
    if (_saved) setenv(_name, _saved->c_str(), 1);
    else unsetenv(_name);
  }

 private:
  const char* _name;
  std::optional<std::string> _saved;
};

TEST_F(AudioSourceTest, WithoutAUsableDeviceTheDummyDriverIsUsed) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  // The fixture has already opened the device, so this is a second opening, now without the
  // headless option and under the changed variable. It succeeds even though the named driver does
  // not exist.
  EXPECT_TRUE(Engine::AudioDevice::Open());
  EXPECT_EQ(Engine::AudioDevice::DriverName(), "dummy");
  EXPECT_EQ(log.Count(LogKind::Warning, Engine::AudioDevice::NO_DEVICE), 1);
}

TEST_F(AudioSourceTest, WithoutASoundCardOneLineSaysSoAndTheSoundLibrariesStayQuiet) {
  // The sound library with a configuration that names no card complains on standard error as it does
  // on a machine without one.
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  // An empty configuration defines no card, so the result does not depend on the sound hardware of
  // the machine running the test.
  ScopedEnv config("ALSA_CONFIG_PATH", "/dev/null");
  // Drops what the fixture's own opening may have logged, so the totals below count this opening
  // alone.
  log.Clear();
  // Has to be in place before the device is opened, since the libraries print while it opens.
  Platform::StderrCapture standardError;
  EXPECT_TRUE(Engine::AudioDevice::Open());
  const std::string printed = standardError.Release();
  EXPECT_EQ(Engine::AudioDevice::DriverName(), "dummy");
  EXPECT_EQ(printed, "") << "the libraries' complaints reached standard error";
  EXPECT_EQ(log.Count(LogKind::Warning), 1);
  EXPECT_EQ(log.Count(LogKind::Warning, "no audio device; sound is off"), 1);
  // Together with the counts above, this shows that the warning is the only line of any kind.
  EXPECT_EQ(log.Total(), 1);
  // And it carries on silent: a clip plays on the dummy driver.
  AudioSource* source = NewSource("arrow_tap_1");
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, ClipsLoadByNameOnceWithTheirLength) {
  auto clip = AudioClip::Load("arrow_tap_1");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->Length(), 0.14, 1e-3);
  EXPECT_EQ(clip->SampleRate(), 44100);
  // The same object comes back, not an equal copy, so repeated loads share one clip.
  EXPECT_EQ(AudioClip::Load("arrow_tap_1"), clip);

  EXPECT_EQ(AudioClip::Load("no_such_clip"), nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "not found"));
  // Names with a folder part, absolute paths and the empty name are turned down before counting as
  // missing: each of the four logs "refused", while an unknown plain name logs "not found".
  for (const char* name : {"../settings/x", "/etc/passwd", "sub/clip", ""}) {
    EXPECT_EQ(AudioClip::Load(name), nullptr) << name;
  }
  EXPECT_EQ(log.Count(LogKind::Error, "refused"), 4);
}

TEST_F(AudioSourceTest, PlayPauseResumeStop) {
  AudioSource* source = NewSource("win");
  ASSERT_TRUE(source->HasResource());
  EXPECT_NEAR(source->Length(), 1.6, 1e-3);
  EXPECT_FALSE(source->IsPlaying());

  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.5);
  EXPECT_NEAR(source->Time(), 0.5, 1e-6);

  source->Pause();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(source->IsPaused());
  StepSeconds(2);  // the position holds while paused
  EXPECT_NEAR(source->Time(), 0.5, 1e-6);

  source->Resume();
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.5);
  EXPECT_NEAR(source->Time(), 1.0, 1e-6);

  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_FALSE(source->IsPaused());
  // Unlike a pause, a stop gives up the position.
  EXPECT_EQ(source->Time(), 0);
  source->Resume();  // nothing to resume after a stop
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AClipStopsAfterItsLengthUnlessItLoops) {
  AudioSource* once = NewSource("arrow_stun");
  AudioSource* looping = NewSource("arrow_stun");
  looping->SetLoop(true);
  once->Play();
  looping->Play();
  // The clip lasts 0.5 s: at 0.45 s it still sounds, and the next step takes it to 0.55 s.
  StepSeconds(0.45);
  EXPECT_TRUE(once->IsPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(once->IsPlaying());
  StepSeconds(2);
  EXPECT_TRUE(looping->IsPlaying());
  // After 2.55 s the position has wrapped round several times and stays below the clip's length.
  EXPECT_LT(looping->Time(), looping->Length());
}

TEST_F(AudioSourceTest, AudioRunsOnRealTimeWhateverTheTimeScale) {
  AudioSource* source = NewSource("arrow_tap_2");
  Engine::Time::SetTimeScale(0);
  source->Play();
  // The clip is 0.14 s long, so it ends within this real time although game time stands still.
  StepSeconds(0.2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PitchChangesTheSpeedFromTheNextPlay) {
  AudioSource* source = NewSource("win");  // 1.6 s
  source->SetPitch(2);
  source->Play();
  // 1.6 s at double speed lasts 0.8 s, so it still plays at 0.75 s and is over at 0.85 s.
  StepSeconds(0.75);
  EXPECT_TRUE(source->IsPlaying());
  StepSeconds(0.1);
  EXPECT_FALSE(source->IsPlaying());

  // Out-of-range values are clamped, not rejected: pitch to between 0.1 and 4, volume to at most
  // 1.
  source->SetPitch(100);
  EXPECT_EQ(source->Pitch(), 4.0f);
  source->SetPitch(-1);
  EXPECT_EQ(source->Pitch(), 0.1f);
  source->SetVolume(3);
  EXPECT_EQ(source->Volume(), 1.0f);
  source->SetSpatialBlend(1);  // accepted, played as plain stereo
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAResourceOrWhileDisabled) {
  AudioSource* empty = NewSource(nullptr);
  empty->Play();
  EXPECT_FALSE(empty->IsPlaying());

  AudioSource* source = NewSource("button_click");
  source->Play();
  source->GetNode()->SetActive(false);  // disabling stops it
  EXPECT_FALSE(source->IsPlaying());
  // A disabled source ignores the call and logs a warning, so a sound that fails to play leaves a
  // trace.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Has(LogKind::Warning, "disabled"));

  // Set while the node is inactive, the flag takes effect when the node is activated again; no
  // call to play is needed.
  source->playOnAwake = true;
  source->GetNode()->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioSourceTest, OneMusicStreamAtATime) {
  auto home = Music::Load("music_home");
  auto gameplay = Music::Load("music_gameplay");
  ASSERT_TRUE(home && gameplay);
  EXPECT_NEAR(home->Length(), 30.0, 1e-3);

  AudioSource* first = NewSource(nullptr);
  first->SetMusic(home);
  first->SetLoop(true);
  first->Play();
  StepSeconds(1);
  EXPECT_TRUE(first->IsPlaying());

  AudioSource* second = NewSource(nullptr);
  second->SetMusic(gameplay);
  // There is one music stream, so starting this source takes it from the first, even though that
  // one loops and would not end by itself.
  second->Play();
  Step();
  EXPECT_FALSE(first->IsPlaying());  // taken over
  EXPECT_TRUE(second->IsPlaying());

  // Switching the resource stops the source; playing again starts from the beginning.
  second->SetMusic(home);
  EXPECT_FALSE(second->IsPlaying());
  second->Play();
  EXPECT_EQ(second->Time(), 0);
  EXPECT_EQ(Music::Load("../music_home"), nullptr);
}

TEST_F(AudioSourceTest, DestroyingPlayingSourcesAndClosingTheDeviceIsSafe) {
  AudioSource* source = NewSource("win");
  source->Play();
  AudioSource* music = NewSource(nullptr);
  music->SetMusic(Music::Load("music_gameplay"));
  music->Play();
  Step();
  // The source goes while its voice is still sounding, then the device closes under the music that
  // is left. Neither may leave something behind that the next step would touch.
  Engine::DestroyImmediate(source->GetNode());
  Engine::AudioDevice::Close();
  Step();  // the voice went with the device
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_FALSE(Engine::AudioDevice::IsOpen());
  Engine::AudioDevice::Open({.headless = true});
  // The source has outlived the device and kept its music, so it can play on the reopened one
  // without being set up again.
  music->Play();
  EXPECT_TRUE(music->IsPlaying());
}

// Replaces the dummy driver's output with a backend that only keeps a record of its voices, so a
// test can see what a source asked for.
class SilentBackendTest : public TestSupport::AudioTest {
 protected:
  Engine::NullAudioBackend* backend = nullptr;
  void SetUp() override {
    AudioTest::SetUp();
    auto fake = std::make_unique<Engine::NullAudioBackend>();
    // Taken before the move, which empties the unique pointer. The device owns the backend from
    // then on, so this pointer is good only while that backend stays in use.
    backend = fake.get();
    Engine::AudioDevice::UseBackend(std::move(fake));
  }
};

TEST_F(SilentBackendTest, TheOutputFollowsTheSourcesState) {
  auto* source = Node::Create("source")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Load("win"));
  source->SetVolume(0.5f);
  source->SetPitch(1.5f);
  source->Play();
  ASSERT_EQ(backend->Voices().size(), 1u);
  // Used only for this first voice. Later checks look it up again, because playing anew puts
  // another voice in its place.
  const auto& voice = backend->Voices().begin()->second;
  EXPECT_EQ(voice.resource, "win");
  EXPECT_EQ(voice.volume, 0.5f);
  EXPECT_EQ(voice.pitch, 1.5f);

  source->SetVolume(0.25f);
  EXPECT_EQ(backend->Voices().begin()->second.volume, 0.25f);
  source->Pause();
  EXPECT_TRUE(backend->Voices().begin()->second.paused);
  source->Resume();
  EXPECT_FALSE(backend->Voices().begin()->second.paused);

  World().SetPaused(true);  // the application is paused: the output holds
  EXPECT_TRUE(backend->Voices().begin()->second.paused);
  // The pause of the application reaches the output but not the source's own state, so the sound
  // can go on afterwards without a call to resume.
  EXPECT_TRUE(source->IsPlaying());
  World().SetPaused(false);
  EXPECT_FALSE(backend->Voices().begin()->second.paused);

  source->Play();  // again from the start, on a fresh voice
  // Two voices have been started but one remains: playing again drops the old voice instead of
  // layering a second over it.
  EXPECT_EQ(backend->Started(), 2);
  EXPECT_EQ(backend->Voices().size(), 1u);
  StepSeconds(1.2);
  EXPECT_TRUE(backend->Voices().empty());  // 1.6 s at pitch 1.5 ends at about 1.07 s
}

}  // namespace
