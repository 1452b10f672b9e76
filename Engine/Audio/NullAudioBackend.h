// A backend with no output: it keeps every voice's state, for headless runs without a device and for tests.
#pragma once

#include <map>
#include <string>

#include "Engine/Audio/IAudioBackend.h"

namespace Engine {

class NullAudioBackend final : public IAudioBackend {
 public:
  struct Voice {
    std::string resource;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool music = false;
    bool paused = false;
  };

  std::string Name() const override { return "null"; }
  VoiceId PlayClip(const AudioClip& clip, float volume, float pitch, bool loop) override;
  VoiceId PlayMusic(const Music& music, float volume, bool loop) override;
  void Stop(VoiceId voice) override { _voices.erase(voice); }
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool Owns(VoiceId voice) const override { return _voices.count(voice) > 0; }
  void Release(std::uint64_t) override {}

  // What tests look at.
  const std::map<VoiceId, Voice>& Voices() const { return _voices; }
  int Started() const { return _started; }

 private:
  VoiceId Start(Voice voice);

  std::map<VoiceId, Voice> _voices;
  VoiceId _next = 0;
  int _started = 0;
};

}  // namespace Engine
