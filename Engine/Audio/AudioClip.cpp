// Clips: WAV decoding through SDL into 16-bit samples, and the shared cache by name.
#include "Engine/Audio/AudioClip.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "Engine/Audio/AssetPath.h"
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Audio/IAudioBackend.h"
#include "Engine/Audio/NamedCache.h"
#include "Platform/Log.h"

namespace Engine {
// Turns WAV files or ready-made samples into shared, immutable 16-bit clips. Load looks in the
// cache and, on a miss, resolves the name and calls FromFile, which decodes and converts and then
// ends in FromSamples, where the format is checked. Each clip takes a fresh id here, and its
// destructor hands that id to the audio device so that prepared copies go away with it.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples)
    : _name(std::move(name)), _sampleRate(sampleRate), _channels(channels), _samples(std::move(samples)),
      _id(NextAudioResourceId()) {}

// The backend is told by id alone, so nothing reads the samples at this point. When the device is
// closed the call does nothing.
AudioClip::~AudioClip() { AudioDevice::Release(_id); }

// Samples are interleaved, so they are first divided into frames: 88200 samples in stereo at 44100
// Hz are 44100 frames, or 1 second. An incomplete last frame is dropped by the integer division.
double AudioClip::Length() const {
  if (_sampleRate <= 0 || _channels <= 0) return 0;
  return static_cast<double>(_samples.size() / static_cast<std::size_t>(_channels)) / _sampleRate;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<std::int16_t> samples) {
  if (sampleRate < 1000 || channels < 1 || channels > 8) {
    Platform::Log::Error("Audio clip " + name + ": sample rate or channel count out of range", "audio");
    return nullptr;
  }
  // The constructor is private, which rules out std::make_shared.
  return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& path, std::string name) {
  SDL_AudioSpec format;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &format, &buffer, &length)) {
    Platform::Log::Error("Audio clip " + name + " could not be read from " + path.string() + ": " + SDL_GetError(),
                         "audio");
    return nullptr;
  }
  // To 16-bit samples at the file's own rate and channel count.
  SDL_AudioCVT cvt;
  std::vector<Uint8> bytes;
  if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, format.channels, format.freq) < 0) {
    SDL_FreeWAV(buffer);
    Platform::Log::Error("Audio clip " + name + " has a sample format we cannot convert", "audio");
    return nullptr;
  }
  cvt.len = static_cast<int>(length);
  // SDL converts in place, so the buffer must hold the largest intermediate size, len * len_mult,
  // and not just the input.
  bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
  std::memcpy(bytes.data(), buffer, length);
  SDL_FreeWAV(buffer);
  std::size_t converted = length;
  // When no conversion is needed the bytes are already 16-bit samples and keep their loaded
  // length.
  if (cvt.needed) {
    cvt.buf = bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Platform::Log::Error("Audio clip " + name + " could not be converted: " + SDL_GetError(), "audio");
      return nullptr;
    }
    converted = static_cast<std::size_t>(cvt.len_cvt);
  }
  // The division rounds down, so a stray odd byte at the end is left out of the copy as well.
  std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(std::int16_t));
  return FromSamples(std::move(name), format.freq, format.channels, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view name) {
  static NamedCache<AudioClip> cache("Engine.AudioClip.cache");
  // A null result is not cached, so a failed name is tried, and logged, again at the next Load.
  return cache.Get(name, [name]() -> std::shared_ptr<AudioClip> {
    const auto path = AssetFile("sounds", name, "wav");
    if (!path) return nullptr;
    // With an error code the check does not throw; a path that cannot be examined counts as not
    // found.
    std::error_code code;
    if (!std::filesystem::is_regular_file(*path, code)) {
      Platform::Log::Error("Audio clip not found: " + path->string(), "audio");
      return nullptr;
    }
    return FromFile(*path, std::string(name));
  });
}

}  // namespace Engine
