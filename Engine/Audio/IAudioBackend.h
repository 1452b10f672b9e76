// The sound output behind audio sources: voices started, paused, stopped and turned up or down.
#pragma once

#include <cstdint>
#include <string>

namespace Engine {

class AudioClip;
class Music;

// One started sound; 0 means none.
using VoiceId = std::uint64_t;

// Ids of clips and music, by which a backend keeps what it prepared for them.
inline std::uint64_t NextAudioResourceId() {
  static std::uint64_t next = 0;
  return ++next;
}

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;

  // The driver's name ("dummy", "pulseaudio", ...; "null" for no output).
  virtual std::string Name() const = 0;
  // Starts a clip; `pitch` (0.1 to 4) resamples it, so it also changes its speed. Answers 0 when
  // nothing could start (for instance every channel busy).
  virtual VoiceId PlayClip(const AudioClip& clip, float volume, float pitch, bool loop) = 0;
  // Streams music; there is one music voice, so this stops the music playing before.
  virtual VoiceId PlayMusic(const Music& music, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // The voice is still this caller's: not stopped and not taken over by another sound.
  virtual bool Owns(VoiceId voice) const = 0;
  // A clip or music (by its id) is going away: drop what was prepared for it.
  virtual void Release(std::uint64_t resourceId) = 0;
};

}  // namespace Engine
