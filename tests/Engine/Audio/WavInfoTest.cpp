// WAV headers: lengths from the format and data chunks, and refusal of broken files.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Audio/WavInfo.h"

namespace {

// Builds WAV headers byte by byte and checks the format and length read from them. The header
// stops after the data chunk's size, with no samples behind it; tests pass the file size as a
// separate number, which stands in for the sound data. One test makes the stated data size larger
// than that file size, and the last damages a good header at known offsets. A refusal must return
// nothing and fill in the error text.
std::vector<std::uint8_t> Header(int channels, int rate, int bits, std::uint32_t dataBytes, bool extraChunk = false) {
  std::vector<std::uint8_t> out;
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
  };
  // WAV numbers are little-endian, so the low byte goes out first whatever the byte order of the
  // machine.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  tag("RIFF");
  u32(36 + dataBytes);
  tag("WAVE");
  if (extraChunk) {  // an odd-sized chunk before the format: padded to an even length
    tag("LIST");
    // The stated size stays 3 though four bytes follow. A reader that did not round up to an even
    // length would look for "fmt " one byte too early.
    u32(3);
    for (char c : {'a', 'b', 'c', '\0'}) out.push_back(static_cast<std::uint8_t>(c));
  }
  tag("fmt ");
  u32(16);
  // Format 1 is plain PCM.
  u16(1);
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  tag("data");
  u32(dataBytes);
  return out;
}

TEST(WavInfoTest, LengthFromTheHeaders) {
  struct Case {
    int channels, rate, bits;
    std::uint32_t dataBytes;
    bool extra;
    double seconds;
  };
  // Seconds are data bytes over rate times channels times bytes per sample: 88200 / (44100 * 1 *
  // 2) is 1, and 48000 / (48000 * 2 * 1) is 0.5.
  const Case cases[] = {{1, 44100, 16, 88200, false, 1.0},
                        {2, 22050, 16, 88200, false, 1.0},
                        {2, 48000, 8, 48000, true, 0.5}};
  for (const auto& c : cases) {
    const auto head = Header(c.channels, c.rate, c.bits, c.dataBytes, c.extra);
    const auto info = Engine::ParseWavHeader(head, head.size() + c.dataBytes);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_DOUBLE_EQ(info->Seconds(), c.seconds);
  }
}

TEST(WavInfoTest, ADataChunkLongerThanTheFileIsCutToTheFile) {
  // The header claims almost 4 GiB, but the file size leaves room for 88200 bytes after it, one
  // second at this format.
  const auto head = Header(1, 44100, 16, 0xFFFFFFF0u);
  const auto info = Engine::ParseWavHeader(head, head.size() + 44100 * 2);
  ASSERT_TRUE(info);
  EXPECT_DOUBLE_EQ(info->Seconds(), 1.0);
}

TEST(WavInfoTest, BrokenHeadersAreRefused) {
  auto valid = Header(1, 44100, 16, 100);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // Thirty bytes end inside the format chunk, whose body runs from byte 20 to 36.
  cases.push_back({"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 30)});
  auto notWave = valid;
  // Byte 8 is the first letter of "WAVE", after the "RIFF" tag and its size.
  notWave[8] = 'X';
  cases.push_back({"not WAVE", notWave});
  auto noChannels = valid;
  // Byte 22 is the low half of the channel count. The high half is already 0, so the count becomes
  // 0.
  noChannels[22] = 0;
  cases.push_back({"no channels", noChannels});
  auto dataFirst = Header(1, 44100, 16, 100);
  std::copy(dataFirst.begin() + 36, dataFirst.begin() + 44, dataFirst.begin() + 12);  // "data" where "fmt " was
  // Twenty bytes keep the file header and the moved data tag with its size, so no format chunk
  // comes before the data.
  cases.push_back({"data before format", std::vector<std::uint8_t>(dataFirst.begin(), dataFirst.begin() + 20)});
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Engine::ParseWavHeader(c.bytes, c.bytes.size() + 100, &error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
