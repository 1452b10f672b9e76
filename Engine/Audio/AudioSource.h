// AudioSource: a component that plays one clip or one music resource, with volume, pitch and loop.
//
// Its state (playing, paused, stopped, position) follows the engine's real-time clock, so stepped
// runs and tests see the same transitions as a player: a clip that is not looping stops once its
// length has passed, whatever the device is doing. The output follows that state.
// Limits of the mixer: pitch resamples a clip when it starts (a change applies at the next Play);
// music always plays at normal pitch; one music resource plays at a time, and a source whose
// music another source took over reads stopped. Spatial blend is accepted and ignored (plain stereo).
#pragma once

#include <memory>

#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Core/Component.h"

namespace Engine {

class AudioClip;
class Music;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // Setting one resource clears the other, and stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
  void SetMusic(std::shared_ptr<Music> music);
  const std::shared_ptr<Music>& GetMusic() const { return _music; }
  bool HasResource() const { return _clip || _music; }
  // Seconds of the resource at normal pitch; 0 without one.
  double Length() const;

  float Volume() const { return _volume; }
  void SetVolume(float volume);  // 0 to 1, applies at once
  float Pitch() const { return _pitch; }
  void SetPitch(float pitch);  // 0.1 to 4
  bool Loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }  // applies at the next Play
  float SpatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);

  // Plays when enabled with a resource (off by default).
  bool playOnAwake = false;

  // From the start (again, when already playing). Nothing without a resource or while disabled.
  void Play();
  void Pause();
  void Resume();
  void Stop();
  bool IsPlaying() const { return _state == State::Playing; }
  bool IsPaused() const { return _state == State::Paused; }
  // Seconds into the resource.
  double Time() const { return _time; }

  // Moves the position by `realSeconds`; the frame's Update calls it with the unscaled delta.
  void Advance(double realSeconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

 private:
  enum class State { Stopped, Playing, Paused };
  void ReleaseVoice();
  // Playback speed of the position: pitch for a clip, 1 for music.
  double Rate() const;

  std::shared_ptr<AudioClip> _clip;
  std::shared_ptr<Music> _music;
  float _volume = 1;
  float _pitch = 1;
  float _playingPitch = 1;
  bool _loop = false;
  bool _playingLoop = false;
  float _spatialBlend = 0;
  State _state = State::Stopped;
  double _time = 0;
  VoiceId _voice = 0;
};

}  // namespace Engine
