// Digests, MACs, key derivation, secure random bytes and constant-time comparison on libcrypto.
// Includes the Base64 and AES parts too, so one include gives the whole crypto layer.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "Platform/Crypto/Aes.h"
#include "Platform/Crypto/Base64.h"
#include "Platform/Crypto/Bytes.h"

namespace Platform::Crypto {

constexpr std::size_t SHA256_BYTES = 32;

// `n` bytes from the operating system's secure generator. Answers nullopt when the generator fails;
// there is no weaker fallback.
std::optional<Bytes> RandomBytes(std::size_t n, std::string* error = nullptr);

// PBKDF2 with HMAC-SHA1 / HMAC-SHA256. `iterations` and `length` must be at least 1.
std::optional<Bytes> Pbkdf2Sha1(const Bytes& password, const Bytes& salt, int iterations, std::size_t length,
                                std::string* error = nullptr);
std::optional<Bytes> Pbkdf2Sha256(const Bytes& password, const Bytes& salt, int iterations, std::size_t length,
                                  std::string* error = nullptr);

// HKDF with SHA-256 (RFC 5869): `length` bytes (1 to 8160) of key derived from `key` under `salt` and `info`.
std::optional<Bytes> HkdfSha256(const Bytes& key, const Bytes& salt, const Bytes& info, std::size_t length,
                                std::string* error = nullptr);

// 32-byte tag. Answers an empty buffer only if libcrypto itself fails, which then never equals a real tag.
Bytes HmacSha256(const Bytes& key, const Bytes& data);

// 32-byte digest; empty only if libcrypto itself fails.
Bytes Sha256(const Bytes& data);

// Compares MACs and other secrets without a data-dependent early exit. Buffers of different lengths
// are unequal (the length itself is not treated as secret).
bool ConstantTimeEquals(const Bytes& a, const Bytes& b);

}  // namespace Platform::Crypto
