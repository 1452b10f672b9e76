// Base64 through libcrypto's block coder, with our own strict check in front of the decoder.
#include "Platform/Crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>
#include <climits>

#include "Platform/Format.h"

namespace Platform::Crypto {
namespace {

// Value of an alphabet character, or -1.
int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// EVP_DecodeBlock trims whitespace and ignores misplaced padding, so the text is checked here first.
bool IsCanonical(std::string_view text, std::string* error) {
  if (text.size() % 4 != 0) {
    return Fail(error, Format("Base64 text length {0} is not a multiple of 4", text.size()));
  }
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  const std::size_t dataEnd = text.size() - padding;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      if (i < dataEnd) return Fail(error, Format("misplaced Base64 padding at position {0}", i));
    } else if (SextetOf(c) < 0) {
      return Fail(error, Format("invalid Base64 character 0x{0:X2} at position {1}",
                                static_cast<unsigned char>(c), i));
    }
  }
  // The last data character may carry bits past the end of the bytes; they must be zero.
  if (padding > 0) {
    const int last = SextetOf(text[dataEnd - 1]);
    const int unusedMask = padding == 1 ? 0x03 : 0x0F;
    if ((last & unusedMask) != 0) return Fail(error, "non-zero bits before the Base64 padding");
  }
  return true;
}

}  // namespace

std::string Base64Encode(const Bytes& bytes) {
  std::string text;
  // The block coder takes int lengths; code big inputs in whole groups of 3 bytes.
  constexpr std::size_t CHUNK = 3 * 1024 * 1024;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t offset = 0; offset < bytes.size(); offset += CHUNK) {
    const std::size_t length = std::min(CHUNK, bytes.size() - offset);
    std::string block((length + 2) / 3 * 4 + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(block.data()), bytes.data() + offset,
                                        static_cast<int>(length));
    text.append(block.data(), static_cast<std::size_t>(written));
  }
  return text;
}

std::optional<Bytes> Base64Decode(std::string_view text, std::string* error) {
  if (!IsCanonical(text, error)) return std::nullopt;
  if (text.size() > static_cast<std::size_t>(INT_MAX)) {
    Fail(error, "Base64 text is too long");
    return std::nullopt;
  }
  if (text.empty()) return Bytes{};
  Bytes bytes(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0 || static_cast<std::size_t>(written) != bytes.size()) {
    Fail(error, "Base64 text could not be decoded");
    return std::nullopt;
  }
  // The block decoder answers whole groups of 3; padding marks the bytes that are not data.
  std::size_t padding = 0;
  while (padding < 2 && text[text.size() - 1 - padding] == '=') ++padding;
  bytes.resize(bytes.size() - padding);
  return bytes;
}

}  // namespace Platform::Crypto
