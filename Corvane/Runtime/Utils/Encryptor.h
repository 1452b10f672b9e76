// Authenticated text encryption: AES-256-CBC with an HMAC-SHA256 tag, keys derived from a password and salt.
#pragma once

#include <string>
#include <string_view>

namespace Corvane::Runtime::Utils {

// Encrypted text: Base64 of IV (16) | ciphertext (a multiple of 16) | tag (32). Keys: PBKDF2-HMAC-SHA1 of
// the password over the Base64-decoded salt (at least 8 bytes), 1000 iterations; the first 32 bytes are
// the AES key, the next 32 the HMAC key. Callers pass the password and salt from their settings; there is
// no built-in one. Both operations never fail to the caller: every failure is an error line and the empty
// text, which an empty input also gives.
class Encryptor {
 public:
  static constexpr int KeysizeAes = 256;
  static constexpr int KeysizeHmac = 256;
  static constexpr int Iterations = 1000;
  static constexpr int AesKeyBytes = 32;
  static constexpr int HmacKeyBytes = 32;
  static constexpr int IvBytes = 16;
  static constexpr int HmacSizeBytes = 32;

  // A fresh random IV each time, so two encryptions of one text differ.
  static std::string Encrypt(std::string_view input, std::string_view password, std::string_view base64Salt);
  // The tag is checked (in constant time) before anything is decrypted.
  static std::string Decrypt(std::string_view input, std::string_view password, std::string_view base64Salt);
};

}  // namespace Corvane::Runtime::Utils
