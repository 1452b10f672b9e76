// Audio sources: the playing state on the engine clock, and the voice that follows it.
#include "Engine/Audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/Music.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Time.h"

namespace Engine {

// Keeps the playing state and position of a source by adding up frame time, and drives a backend
// voice to match. Play starts the voice and freezes pitch and loop for that run; Update then feeds
// Advance, which ends the run when the length has passed or the voice is lost. Stop is the common
// way out for changing the resource, disabling and destroying. A voice of 0 means that nothing
// sounds, yet the state still moves on.
AudioSource::~AudioSource() { ReleaseVoice(); }

void AudioSource::ReleaseVoice() {
  // IsOpen is asked first because Backend() would open a closed device just to stop a voice.
  if (_voice && AudioDevice::IsOpen()) AudioDevice::Backend().Stop(_voice);
  _voice = 0;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Stopping comes before the old resource is let go, since dropping the last reference destroys
  // it.
  Stop();
  _music.reset();
  _clip = std::move(clip);
}

void AudioSource::SetMusic(std::shared_ptr<Music> music) {
  Stop();
  _clip.reset();
  _music = std::move(music);
}

double AudioSource::Length() const {
  if (_clip) return _clip->Length();
  if (_music) return _music->Length();
  return 0;
}

void AudioSource::SetVolume(float volume) {
  // NaN and infinity would pass through or distort the clamp, so they fall back to full volume.
  _volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  if (_voice && AudioDevice::IsOpen()) AudioDevice::Backend().SetVolume(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) { _pitch = std::isfinite(pitch) ? std::clamp(pitch, 0.1f, 4.0f) : 1.0f; }

void AudioSource::SetSpatialBlend(float blend) {
  _spatialBlend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
}

double AudioSource::Rate() const { return _clip ? _playingPitch : 1.0; }

void AudioSource::Play() {
  if (!HasResource()) return;
  if (!IsActiveAndEnabled()) {
    Debug::LogWarning("AudioSource: cannot play while disabled", this);
    return;
  }
  // The old voice is released first, so a replay does not sound on top of itself.
  ReleaseVoice();
  _playingPitch = _pitch;
  _playingLoop = _loop;
  _time = 0;
  _state = State::Playing;
  IAudioBackend& backend = AudioDevice::Backend();
  // The backend may answer 0; the state stays Playing and the clock runs on without sound.
  _voice = _clip ? backend.PlayClip(*_clip, _volume, _playingPitch, _playingLoop)
                 : backend.PlayMusic(*_music, _volume, _playingLoop);
}

void AudioSource::Pause() {
  if (_state != State::Playing) return;
  _state = State::Paused;
  if (_voice && AudioDevice::IsOpen()) AudioDevice::Backend().Pause(_voice);
}

void AudioSource::Resume() {
  if (_state != State::Paused) return;
  _state = State::Playing;
  if (_voice && AudioDevice::IsOpen()) AudioDevice::Backend().Resume(_voice);
}

void AudioSource::Stop() {
  ReleaseVoice();
  _state = State::Stopped;
  _time = 0;
}

void AudioSource::Advance(double realSeconds) {
  if (_state != State::Playing) return;
  if (_voice && (!AudioDevice::IsOpen() || !AudioDevice::Backend().Owns(_voice))) {
    // Another source took the voice over (the one music stream), or the device closed.
    _voice = 0;
    // The voice is already 0 here, so this resets state and position without touching the voice's
    // new owner.
    Stop();
    return;
  }
  // The position is in the resource's own seconds: at pitch p a clip lasts length / p of real time.
  const double length = Length();
  // A 3 second clip at pitch 2 advances 2 seconds per real second and ends after 1.5. Negative
  // time counts as 0.
  _time += std::max(0.0, realSeconds) * Rate();
  if (_playingLoop) {
    // Wraps instead of resetting, which keeps the overshoot: 1.9 + 0.3 in a 2 second loop
    // continues at 0.2.
    if (length > 0) _time = std::fmod(_time, length);
  } else if (_time >= length - 1e-9) {
    // The small tolerance above absorbs rounding from many added frame times, which could
    // otherwise cost one more frame.
    Stop();
  }
}

void AudioSource::OnEnable() {
  if (playOnAwake && HasResource()) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Update() { Advance(Time::UnscaledDeltaTime()); }

// Only the voice is paused; _state remains Playing. A source the game itself paused fails the
// check, so it stays quiet when the application returns.
void AudioSource::OnApplicationPause(bool paused) {
  if (_voice && _state == State::Playing && AudioDevice::IsOpen()) {
    if (paused) AudioDevice::Backend().Pause(_voice);
    else AudioDevice::Backend().Resume(_voice);
  }
}

}  // namespace Engine
