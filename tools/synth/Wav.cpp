// WAV output: a RIFF header and little-endian 16-bit samples.
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace Synth {
namespace {

// Builds the whole file in memory, then writes it in one go. Put16 and Put32 split numbers by
// shifting, so the byte order does not depend on the host. WriteWav computes the data size first
// because the header states it ahead of the samples.
void Put16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xff));
}

void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

bool WriteWav(const std::string& path, const Signal& signal, std::string& error) {
  const auto dataBytes = static_cast<std::uint32_t>(signal.Size() * 2);
  std::vector<char> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for the data
  // header, then the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, SAMPLE_RATE);
  Put32(out, SAMPLE_RATE * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float sample : signal.Samples()) {
    // Clamping first keeps louder samples from overflowing 16 bits; full scale becomes 32767 or
    // -32767.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
    Put16(out, static_cast<std::uint16_t>(value));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file || !file.write(out.data(), static_cast<std::streamsize>(out.size()))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace Synth
