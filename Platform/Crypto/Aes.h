// AES in CBC mode with PKCS#7 padding; the key length (16, 24 or 32 bytes) picks AES-128/192/256.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Crypto/Bytes.h"

namespace Platform::Crypto {

constexpr std::size_t AES_BLOCK_BYTES = 16;

// Cipher bytes of 16 * (n / 16 + 1) for n plain bytes. Fails (nullopt and `error`) on a key or IV of
// the wrong length.
std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, std::string* error = nullptr);

// Fails without throwing on a wrong key or IV length, a cipher length that is not a positive multiple
// of 16, or bad padding (which is also what a wrong key or damaged data usually gives).
std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipher, std::string* error = nullptr);

}  // namespace Platform::Crypto
