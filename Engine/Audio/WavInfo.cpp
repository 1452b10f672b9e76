// RIFF/WAVE header parsing, bounded and checked at every step.
#include "Engine/Audio/WavInfo.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace Engine {
namespace {

// Reads a WAV file's audio layout and length from its start, without loading the samples.
// ReadWavInfo gets the real file size, loads at most 64 KiB and passes both to ParseWavHeader,
// which walks the chunks until it reaches the sample data. The format chunk must come before the
// data chunk, and both must start inside the loaded part. Failures leave through Fail, which sets
// the message if the caller gave a string.
constexpr std::size_t HEAD_BYTES = 64 * 1024;

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  // WAV numbers are little-endian: 44 AC 00 00 reads as 44100. Each byte is widened before its
  // shift, so a high top byte can't reach the sign bit of an int.
  return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

bool Tag(std::span<const std::uint8_t> bytes, std::size_t at, const char* tag) {
  return std::equal(tag, tag + 4, bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

std::optional<WavInfo> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

double WavInfo::Seconds() const {
  if (sampleRate <= 0 || blockAlign <= 0) return 0;
  // The integer division drops a partial last frame: 176403 bytes at 4 per frame are 44100 frames,
  // one second at 44100 Hz.
  return static_cast<double>(dataBytes / static_cast<std::uint64_t>(blockAlign)) / sampleRate;
}

std::optional<WavInfo> ParseWavHeader(std::span<const std::uint8_t> head, std::uint64_t fileSize, std::string* error) {
  if (head.size() < 12 || !Tag(head, 0, "RIFF") || !Tag(head, 8, "WAVE")) return Fail(error, "not a RIFF/WAVE file");
  WavInfo info;
  bool haveFormat = false;
  std::size_t at = 12;
  while (at + 8 <= head.size()) {
    const std::uint32_t size = Read32(head, at + 4);
    const std::size_t body = at + 8;
    if (Tag(head, at, "fmt ")) {
      // Only the first 16 bytes of the body are read, so longer format chunks pass too.
      if (size < 16 || body + 16 > head.size()) return Fail(error, "format chunk too short");
      info.format = Read16(head, body);
      info.channels = Read16(head, body + 2);
      // Capped before the cast so that a huge rate can't turn negative; the range check below then
      // rejects it.
      info.sampleRate = static_cast<int>(std::min<std::uint32_t>(Read32(head, body + 4), 1u << 30));
      info.blockAlign = Read16(head, body + 12);
      info.bitsPerSample = Read16(head, body + 14);
      if (info.channels < 1 || info.channels > 8 || info.sampleRate < 1000 || info.sampleRate > 384000 ||
          info.blockAlign < 1)
        return Fail(error, "format out of range");
      haveFormat = true;
    } else if (Tag(head, at, "data")) {
      if (!haveFormat) return Fail(error, "data before format");
      // An unsigned subtraction would wrap if the body began past the end of the file.
      const std::uint64_t available = fileSize > body ? fileSize - body : 0;
      info.dataBytes = std::min<std::uint64_t>(size, available);
      return info;
    }
    // Chunks are padded to an even length.
    at = body + size + (size & 1u);
  }
  return Fail(error, haveFormat ? "no data chunk" : "no format chunk");
}

std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path, std::string* error) {
  std::error_code code;
  const auto fileSize = std::filesystem::file_size(path, code);
  if (code) return Fail(error, "cannot read the file");
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize, HEAD_BYTES)));
  // A stream that failed to open fails this read too, so one test covers both cases.
  if (!file.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
    return Fail(error, "cannot read the file");
  return ParseWavHeader(head, fileSize, error);
}

}  // namespace Engine
