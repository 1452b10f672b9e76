// AudioManager: one-shot sound objects, their delayed start and clean-up, and the music source.
#include "TolpaArrow/Runtime/AudioSystem/AudioManager.h"

#include <exception>
#include <string>
#include <utility>

#include "Corvane/Runtime/Utils/Random.h"
#include "Corvane/Runtime/Utils/Scheduler.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/Music.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "TolpaArrow/Runtime/AudioSystem/AudioLibrary.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {
namespace {

// Plays the source and lets its object go once the clip has run (real time, as the sound plays).
void PlayAndExpire(Engine::AudioSource& source) {
  source.Play();
  const auto length = static_cast<float>(source.Length());
  Corvane::Runtime::Utils::Scheduler::SetTimeout(
      [node = Engine::Ref<Engine::Node>(source.GetNode())] {
        // The object may already have gone by another way before the time is up, hence the Ref.
        if (Engine::Node* object = node.Get()) Engine::Destroy(object);
      },
      length, true);
}

// The source is held by Ref across the wait; if it is destroyed meanwhile, nothing is played.
Engine::Task<> PlayAfter(Engine::Ref<Engine::AudioSource> source, int milliseconds) {
  co_await Engine::Delay(milliseconds);
  if (Engine::AudioSource* playing = source.Get()) PlayAndExpire(*playing);
}

}  // namespace

void AudioManager::Awake() {
  Singleton::Awake();
  if (bgMusicAudioSource) return;
  Engine::Node* music = Engine::Node::Create("Background Music", GetNode());
  auto* source = music->AddComponent<Engine::AudioSource>();
  source->SetLoop(true);
  bgMusicAudioSource = source;
}

void AudioManager::Start() {
  try {
    AudioLibrary::Instance().Init();
    // Set only once Init has succeeded. After a failure it stays false, and Library() tries again
    // at the next sound.
    _libraryReady = true;
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
  }
}

AudioLibrary& AudioManager::Library() {
  auto& library = AudioLibrary::Instance();
  // A sound asked for before this service's start hook would otherwise find an empty lookup.
  if (!_libraryReady) {
    library.Init();
    _libraryReady = true;
  }
  return library;
}

void AudioManager::PlayClipAtPoint(std::string_view id, glm::vec3 position, float volume, float pitch, float delay,
                                   float spatialBlend) {
  // Tested before anything is created. A delayed sound that is already waiting is not checked
  // again and still plays.
  if (!_sfxOn) return;
  const AudioClipData* entry = nullptr;
  try {
    entry = Library().GetAudio(id);
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
    return;
  }
  if (!entry) {
    Engine::Debug::LogError(AudioLibrary::NotFoundMessage(id));
    return;
  }
  if (entry->clips.empty()) return;

  Engine::Node* object = Engine::Node::Create("Audio " + std::string(id));
  object->SetPosition(position);
  auto* source = object->AddComponent<Engine::AudioSource>();
  // pick is used as an index, so this relies on Range leaving out its upper bound: two clips give
  // 0 or 1.
  const int pick = Corvane::Runtime::Utils::Random::Range(0, static_cast<int>(entry->clips.size()));
  auto clip = Engine::AudioClip::Load(entry->clips[static_cast<std::size_t>(pick)]);
  if (!clip) {  // Load said why
    // The expiry timer is set only when playing starts, so without this the silent object would
    // stay behind.
    Engine::Destroy(object);
    return;
  }
  source->SetClip(std::move(clip));
  // The library's multiplier scales what the caller asks for: 0.5 in the entry and 0.8 from the
  // caller give 0.4.
  source->SetVolume(entry->volumeMultiplier * volume);
  source->SetPitch(entry->pitchMultiplier * pitch);
  source->SetSpatialBlend(spatialBlend);

  if (delay <= 0) {
    PlayAndExpire(*source);
  } else {
    // Seconds become whole milliseconds, with the fraction cut off: 0.25 waits 250. The object
    // already exists at its position during the wait.
    PlayAfter(Engine::Ref<Engine::AudioSource>(source), static_cast<int>(delay * 1000));
  }
}

void AudioManager::PlaySound(std::string_view id, glm::vec3 position) {
  if (AudioManager* audio = Instance()) audio->PlayClipAtPoint(id, position, 1, 1, 0, 0);
}

void AudioManager::PlayBackgroundMusic(BackgroundMusicType type, bool play) {
  Engine::AudioSource* source = bgMusicAudioSource.Get();
  if (!source) {
    Engine::Debug::LogWarning("AudioManager: no background music source", this);
    return;
  }
  // Stopping comes before the library is touched, so it works even when the settings cannot be
  // read.
  if (!play) {
    source->Stop();
    return;
  }
  std::string name;
  try {
    // The two music names are plain fields, so this needs no lookup and does not go through
    // Library().
    const auto& library = AudioLibrary::Instance();
    name = type == BackgroundMusicType::Home ? library.bgHome : library.bgMusic;
  } catch (const std::exception& error) {
    Engine::Debug::LogException(error, this);
    return;
  }
  // The music is set even while the switch is off, so OnSettingsChanged can start it later. An
  // empty name leaves the source without music.
  source->SetMusic(name.empty() ? nullptr : Engine::Music::Load(name));
  if (_musicOn) source->Play();
}

void AudioManager::OnSettingsChanged() {
  Engine::AudioSource* source = bgMusicAudioSource.Get();
  if (!source) return;
  if (!_musicOn) {
    // Paused and not stopped, so that switching back on can resume it.
    source->Pause();
  } else if (source->IsPaused()) {
    source->Resume();
  } else if (!source->IsPlaying()) {
    source->Play();
  }
}

void AudioManager::ApplySwitches(const PlayerData& player) {
  // Both switches are copied before OnSettingsChanged, which acts on _musicOn. SetMusicOn alone
  // changes the flag and leaves the source as it is.
  _musicOn = player.musicOn;
  _sfxOn = player.sfxOn;
  OnSettingsChanged();
}

}  // namespace TolpaArrow
