// The silent backend's bookkeeping.
#include "Engine/Audio/NullAudioBackend.h"

#include <iterator>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/Music.h"

namespace Engine {

// Imitates a sound output by keeping a record per voice and playing nothing. Both play calls go
// through Start, which counts the start and gives out ids from 1, so 0 stays free for no voice. A
// record lasts until it is stopped or, for music, replaced.
VoiceId NullAudioBackend::Start(Voice voice) {
  ++_started;
  _voices[++_next] = std::move(voice);
  return _next;
}

VoiceId NullAudioBackend::PlayClip(const AudioClip& clip, float volume, float pitch, bool loop) {
  return Start({clip.Name(), volume, pitch, loop, false, false});
}

VoiceId NullAudioBackend::PlayMusic(const Music& music, float volume, bool loop) {
  // Keeps the rule of one music voice: the earlier one is no longer owned, while clips stay.
  std::erase_if(_voices, [](const auto& entry) { return entry.second.music; });
  return Start({music.Name(), volume, 1, loop, true, false});
}

// Unknown ids are ignored here and below, without creating a record.
void NullAudioBackend::Pause(VoiceId voice) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = true;
}

void NullAudioBackend::Resume(VoiceId voice) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.paused = false;
}

void NullAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (auto it = _voices.find(voice); it != _voices.end()) it->second.volume = volume;
}

}  // namespace Engine
