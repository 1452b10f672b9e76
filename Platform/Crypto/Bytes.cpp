// Text forms of byte buffers.
#include "Platform/Crypto/Bytes.h"

namespace Platform::Crypto {

// Turns byte buffers into hexadecimal text and back, high digit first. Reading refuses the whole
// text at the first bad digit instead of answering the part before it, and empty input gives empty
// output both ways.
std::string ToHex(const Bytes& bytes) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text.push_back(DIGITS[byte >> 4]);
    text.push_back(DIGITS[byte & 0x0F]);
  }
  return text;
}

std::optional<Bytes> FromHex(std::string_view text) {
  const auto digit = [](char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = digit(text[i]);
    const int low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Both digits are 0 to 15 here, so the sum fits a byte: "a7" gives 10 * 16 + 7 = 167.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

}  // namespace Platform::Crypto
