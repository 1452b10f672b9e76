// AudioManager: the persistent sound service: one-shot sounds by id from the audio library and the
// background music, under the player's sound and music switches.
#pragma once

#include <string_view>

#include <glm/vec3.hpp>

#include "Corvane/Runtime/Data/Singleton.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/AudioSystem/BackgroundMusicType.h"

namespace Engine {
class AudioSource;
}

namespace TolpaArrow {

class AudioLibrary;
class PlayerData;

// Created by the first use of its instance unless a scene holds it; lives for the whole run.
class AudioManager : public Corvane::Runtime::Data::Singleton<AudioManager> {
 public:
  // Plays the music; a looping source on a child object is made when the scene gives none.
  Engine::Ref<Engine::AudioSource> bgMusicAudioSource;

  // Mirrors of the player record's sfxOn and musicOn, copied in by their owners (not saved here).
  bool SfxOn() const { return _sfxOn; }
  void SetSfxOn(bool on) { _sfxOn = on; }
  bool MusicOn() const { return _musicOn; }
  void SetMusicOn(bool on) { _musicOn = on; }

  // A one-shot sound on an object of its own ("Audio <id>") at `position`, destroyed after the clip's
  // length. Nothing at all while SfxOn is off; an unknown id is logged. A positive delay waits that long
  // in game time before playing. spatialBlend 0 is plain stereo, 1 fully positional.
  void PlayClipAtPoint(std::string_view id, glm::vec3 position, float volume = 1, float pitch = 1, float delay = 0,
                       float spatialBlend = 1);
  // The form the game uses everywhere (volume 1, pitch 1, no delay, not positional), on the instance;
  // nothing once the application is quitting.
  static void PlaySound(std::string_view id, glm::vec3 position = glm::vec3(0));

  // play false stops the music; otherwise it takes the music of the type and plays when MusicOn.
  void PlayBackgroundMusic(BackgroundMusicType type, bool play = true);
  // MusicOn off pauses the music; on, a paused music resumes and a stopped one starts.
  void OnSettingsChanged();
  // Copies the player record's sfxOn and musicOn, then OnSettingsChanged().
  void ApplySwitches(const PlayerData& player);

 protected:
  void Awake() override;
  // Builds the library's lookup.
  void Start() override;

 private:
  // The library, its lookup built once for this service.
  AudioLibrary& Library();

  bool _sfxOn = true;
  bool _musicOn = true;
  bool _libraryReady = false;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::AudioManager, "TolpaArrow.Runtime.AudioSystem", "AudioManager");
