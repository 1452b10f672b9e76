// Hex and repeat helpers for writing test vectors compactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "Platform/Crypto/Bytes.h"

namespace CryptoTest {

// Builds byte strings for the crypto tests from hex digits, a repeated byte or a counting pattern.
// Malformed hex throws, so a mistyped vector stops its test instead of giving wrong bytes.
inline Platform::Crypto::Bytes FromHex(std::string_view hex) {
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad hex digit in a test vector");
  };
  // Checked first, so that hex[i + 1] below stays in range.
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length in a test vector");
  Platform::Crypto::Bytes bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
  }
  return bytes;
}

inline Platform::Crypto::Bytes Repeat(std::uint8_t byte, std::size_t count) {
  // Round brackets matter: braces would make a list of two bytes.
  return Platform::Crypto::Bytes(count, byte);
}

// 0, 1, 2, ... wrapping at 256: plain text whose every block differs.
inline Platform::Crypto::Bytes Counting(std::size_t count) {
  Platform::Crypto::Bytes bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i);
  return bytes;
}

}  // namespace CryptoTest
