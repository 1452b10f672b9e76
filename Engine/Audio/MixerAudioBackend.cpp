// SDL2_mixer voices: prepared chunks per clip and pitch, channel ownership, the music stream.
#include "Engine/Audio/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/Music.h"
#include "Platform/Log.h"

namespace Engine {
namespace {

// Plays clips on mixer channels and music on the single music stream, handing out voice ids that
// are not reused. Open brings up SDL audio and the mixer; PlayClip gets a converted chunk from
// ChunkFor, starts it and records which voice holds the channel. The other voice calls first ask
// Owns, so an id whose channel or stream has passed to another sound does nothing. Chunks and
// streams are kept by resource id until Release or the destructor frees them.
constexpr int FREQUENCY = 44100;
constexpr int CHUNK_SAMPLES = 1024;

void LogMixerError(const std::string& what) { Platform::Log::Warning(what + ": " + Mix_GetError(), "audio"); }

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(const char* driver, std::string& error) {
  // Override priority makes the requested driver win over one set in the environment. The hint is
  // reset right after initialisation, whether or not it worked, so a later Open without a driver
  // is not bound to it.
  if (driver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
  const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  if (initialised != 0) {
    error = std::string("audio subsystem: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_SAMPLES) != 0) {
    error = std::string("mixer: ") + Mix_GetError();
    // Undoes the successful SDL_InitSubSystem above; no backend object exists yet whose destructor
    // would do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
  const char* name = SDL_GetCurrentAudioDriver();
  backend->_driver = name ? name : "unknown";
  // The mixer's actual format is read back, as ChunkFor must convert to that and not to what was
  // requested.
  Mix_QuerySpec(&backend->_frequency, &backend->_format, &backend->_channels);
  Mix_AllocateChannels(CHANNELS);
  return backend;
}

// Playback is halted before chunks and streams are freed, and these go before the mixer closes.
// The sample buffers outlive this body, because members are destroyed after it.
MixerAudioBackend::~MixerAudioBackend() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [key, prepared] : _prepared) Mix_FreeChunk(prepared->chunk);
  for (auto& [id, music] : _music) Mix_FreeMusic(music);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::MixerVolume(float volume) {
  // MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

Mix_Chunk* MixerAudioBackend::ChunkFor(const AudioClip& clip, float pitch) {
  // Rounding to hundredths bounds the number of copies per clip: pitches 1.499 and 1.5 both give
  // 150 and share one chunk.
  const int hundredths = static_cast<int>(std::lround(std::clamp(pitch, 0.1f, 4.0f) * 100));
  const auto key = std::make_pair(clip.Id(), hundredths);
  if (auto it = _prepared.find(key); it != _prepared.end()) return it->second->chunk;

  // Pitch: the samples are read as if recorded at a higher (or lower) rate.
  const int sourceRate = std::max(1, clip.SampleRate() * hundredths / 100);
  const auto& samples = clip.Samples();
  // An empty clip yields no chunk and no log line; PlayClip then answers 0.
  if (samples.empty()) return nullptr;
  SDL_AudioCVT cvt;
  // For a 22050 Hz clip at pitch 1.5 the source rate is 33075, so one second of samples is
  // converted into about 0.67 seconds of output.
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.Channels()), sourceRate, _format,
                        static_cast<Uint8>(_channels), _frequency) < 0) {
    Platform::Log::Warning(std::string("cannot convert clip ") + clip.Name() + ": " + SDL_GetError(), "audio");
    return nullptr;
  }
  auto prepared = std::make_unique<Prepared>();
  const std::size_t bytes = samples.size() * sizeof(std::int16_t);
  cvt.len = static_cast<int>(bytes);
  prepared->data.resize(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(prepared->data.data(), samples.data(), bytes);
  std::size_t converted = bytes;
  if (cvt.needed) {
    cvt.buf = prepared->data.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Platform::Log::Warning(std::string("cannot convert clip ") + clip.Name() + ": " + SDL_GetError(), "audio");
      return nullptr;
    }
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  // Trimmed to the converted size before the chunk is made: the chunk points into this buffer
  // without copying it, so the buffer must not be resized afterwards.
  prepared->data.resize(converted);
  prepared->chunk = Mix_QuickLoad_RAW(prepared->data.data(), static_cast<Uint32>(prepared->data.size()));
  if (!prepared->chunk) {
    LogMixerError("cannot prepare clip " + clip.Name());
    return nullptr;
  }
  Mix_Chunk* chunk = prepared->chunk;
  // Moving the unique_ptr leaves the Prepared object where it is, so the chunk's pointer into its
  // data stays valid.
  _prepared.emplace(key, std::move(prepared));
  return chunk;
}

VoiceId MixerAudioBackend::PlayClip(const AudioClip& clip, float volume, float pitch, bool loop) {
  Mix_Chunk* chunk = ChunkFor(clip, pitch);
  if (!chunk) return 0;
  // Channel -1 asks for the first free one; a loop count of -1 repeats without end and 0 plays
  // once.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= CHANNELS) {
    LogMixerError("cannot play clip " + clip.Name());
    return 0;
  }
  Mix_Volume(channel, MixerVolume(volume));
  const VoiceId voice = ++_next;
  // The mixer gave out this channel because its earlier sound had ended. That sound's voice is
  // forgotten now, so its source can no longer act on the new one.
  if (VoiceId previous = _channelVoice[channel]) _voices.erase(previous);
  _channelVoice[channel] = voice;
  _voices[voice] = {channel, clip.Id()};
  return voice;
}

VoiceId MixerAudioBackend::PlayMusic(const Music& music, float volume, bool loop) {
  Mix_Music* stream = nullptr;
  if (auto it = _music.find(music.Id()); it != _music.end()) {
    stream = it->second;
  } else {
    stream = Mix_LoadMUS(music.Path().string().c_str());
    if (!stream) {
      LogMixerError("cannot open music " + music.Name());
      // Failing here leaves the music that was already playing, and its voice, untouched.
      return 0;
    }
    _music[music.Id()] = stream;
  }
  // The former music voice loses ownership before the new stream starts. Its source sees Owns turn
  // false at its next Advance and stops.
  if (_musicVoice) _voices.erase(_musicVoice);
  _musicVoice = 0;
  if (Mix_PlayMusic(stream, loop ? -1 : 0) != 0) {
    LogMixerError("cannot play music " + music.Name());
    return 0;
  }
  Mix_VolumeMusic(MixerVolume(volume));
  _musicVoice = ++_next;
  _voices[_musicVoice] = {-1, music.Id()};
  return _musicVoice;
}

// A voice must have a record and still be the holder of its channel or of the music stream. A clip
// that has played out is still owned until its channel is reused or the voice is stopped.
bool MixerAudioBackend::Owns(VoiceId voice) const {
  auto it = _voices.find(voice);
  if (it == _voices.end()) return false;
  return it->second.channel < 0 ? _musicVoice == voice : _channelVoice[it->second.channel] == voice;
}

void MixerAudioBackend::Stop(VoiceId voice) {
  if (!Owns(voice)) return;
  const int channel = _voices[voice].channel;
  // Music has to branch off here and in the calls below: its channel is -1, which the mixer's
  // channel functions take to mean all channels.
  if (channel < 0) {
    Mix_HaltMusic();
    _musicVoice = 0;
  } else {
    Mix_HaltChannel(channel);
    _channelVoice[channel] = 0;
  }
  _voices.erase(voice);
}

void MixerAudioBackend::Pause(VoiceId voice) {
  if (!Owns(voice)) return;
  const int channel = _voices[voice].channel;
  if (channel < 0) Mix_PauseMusic();
  else Mix_Pause(channel);
}

void MixerAudioBackend::Resume(VoiceId voice) {
  if (!Owns(voice)) return;
  const int channel = _voices[voice].channel;
  if (channel < 0) Mix_ResumeMusic();
  else Mix_Resume(channel);
}

void MixerAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (!Owns(voice)) return;
  const int channel = _voices[voice].channel;
  if (channel < 0) Mix_VolumeMusic(MixerVolume(volume));
  else Mix_Volume(channel, MixerVolume(volume));
}

// Voices of the resource are forgotten first, so no id still leads to a channel or stream whose
// sound is about to be freed. One clip may have several chunks, one for each pitch used, so the
// whole map is searched.
void MixerAudioBackend::Release(std::uint64_t resourceId) {
  for (auto it = _voices.begin(); it != _voices.end();) {
    if (it->second.resource != resourceId) {
      ++it;
      continue;
    }
    if (it->second.channel >= 0 && _channelVoice[it->second.channel] == it->first) _channelVoice[it->second.channel] = 0;
    if (_musicVoice == it->first) _musicVoice = 0;
    it = _voices.erase(it);
  }
  // Freeing a chunk halts the channels playing it; freeing music halts it.
  for (auto it = _prepared.begin(); it != _prepared.end();) {
    if (it->first.first == resourceId) {
      Mix_FreeChunk(it->second->chunk);
      it = _prepared.erase(it);
    } else {
      ++it;
    }
  }
  if (auto it = _music.find(resourceId); it != _music.end()) {
    Mix_FreeMusic(it->second);
    _music.erase(it);
  }
}

}  // namespace Engine
