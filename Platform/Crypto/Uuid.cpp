// Making and checking random UUID texts.
#include "Platform/Crypto/Uuid.h"

#include "Platform/Crypto/Crypto.h"

namespace Platform::Crypto {
namespace {

// Makes random UUID texts and checks texts for the same shape. Making one takes 16 random bytes,
// overwrites the fixed version and variant bits, and cuts the 32 hex digits into five groups. The
// check covers length, dashes and digits, but not version or variant.
constexpr std::size_t UUID_LENGTH = 36;

bool IsDash(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::optional<std::string> NewUuid(std::string* error) {
  auto bytes = RandomBytes(16, error);
  if (!bytes) return std::nullopt;
  auto& b = *bytes;
  // A byte of 0xb7 becomes 0x47, so the third group starts with 4.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0f) | 0x40);  // version 4: random
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3f) | 0x80);  // the standard variant
  const std::string hex = ToHex(b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20, 12);
}

bool IsUuid(std::string_view text) {
  if (text.size() != UUID_LENGTH) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsDash(i) ? text[i] != '-' : !IsHex(text[i])) return false;
  }
  return true;
}

}  // namespace Platform::Crypto
