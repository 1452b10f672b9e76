// What a WAV file's header says (format, rate, channels, length), read without decoding the samples.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace Engine {

struct WavInfo {
  int format = 0;  // 1 integer PCM, 3 float, others compressed
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
  std::uint64_t dataBytes = 0;

  double Seconds() const;
};

// `head` is the start of the file and `fileSize` its whole size: the data chunk's length is
// taken as declared, cut to what the file really holds. nullopt with a message when it is no WAV.
std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> head, std::uint64_t fileSize,
                                      std::string* error = nullptr);
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace Engine
