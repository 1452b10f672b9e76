// AudioClip: a sound held in memory as 16-bit samples, loaded once by name and shared.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip {
 public:
  // assets/sounds/<name>.wav, loaded on first use and shared for the run; null, after logging
  // why, when it is missing or unreadable.
  static std::shared_ptr<AudioClip> Load(std::string_view name);
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& path, std::string name);
  // Interleaved samples made in code (tests, generated sounds).
  static std::shared_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                std::vector<std::int16_t> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  // Seconds at normal pitch.
  double Length() const;
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  const std::vector<std::int16_t>& Samples() const { return _samples; }
  // Tells the audio device which copies it prepared for this clip to drop.
  std::uint64_t Id() const { return _id; }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<std::int16_t> _samples;
  std::uint64_t _id;
};

}  // namespace Engine
