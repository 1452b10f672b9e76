// The SDL2_mixer backend: clips on mixing channels, music on the mixer's one music stream.
//
// Limits of the mixer: pitch is applied by resampling the clip when a voice starts (so it also
// changes the speed, and a change while playing takes effect at the next play); music plays at
// normal pitch; only one music stream plays at a time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Audio/IAudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine {

class MixerAudioBackend final : public IAudioBackend {
 public:
  static constexpr int CHANNELS = 32;

  // Opens the audio subsystem and the mixer, with `driver` ("dummy", ...) when given; null with a
  // message when either fails.
  static std::unique_ptr<MixerAudioBackend> Open(const char* driver, std::string& error);
  ~MixerAudioBackend() override;

  std::string Name() const override { return _driver; }
  VoiceId PlayClip(const AudioClip& clip, float volume, float pitch, bool loop) override;
  VoiceId PlayMusic(const Music& music, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool Owns(VoiceId voice) const override;
  void Release(std::uint64_t resourceId) override;

 private:
  struct Prepared {
    std::vector<unsigned char> data;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;  // -1 for the music voice
    std::uint64_t resource = 0;
  };

  MixerAudioBackend() = default;
  Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch);
  static int MixerVolume(float volume);

  std::string _driver;
  int _frequency = 0;
  unsigned short _format = 0;
  int _channels = 0;
  std::map<std::pair<std::uint64_t, int>, std::unique_ptr<Prepared>> _prepared;  // (clip, pitch in hundredths)
  std::map<std::uint64_t, Mix_Music*> _music;
  std::map<VoiceId, Voice> _voices;
  std::vector<VoiceId> _channelVoice = std::vector<VoiceId>(CHANNELS, 0);
  VoiceId _musicVoice = 0;
  VoiceId _next = 0;
};

}  // namespace Engine
