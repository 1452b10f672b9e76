// AdEnc: a password-based string cipher of the ad module that nothing in the game calls. The text is
// Base64 of a random 16-byte salt, a random 16-byte IV and the AES-256-CBC (PKCS#7) cipher text, under a
// key of PBKDF2-HMAC-SHA1 over the password and the salt. The caller supplies the password.
#pragma once

#include <string>
#include <string_view>

namespace Quarn::Advertisement::Mediation {

class AdEnc {
 public:
  static constexpr int KeySize = 256;  // bits
  static constexpr int IvSize = 16;    // bytes
  static constexpr int SaltSize = 16;  // bytes
  static constexpr int Iterations = 10000;

  // An empty text or password is a misuse (ArgumentException naming "plainText" or "password"); a
  // failing random source or cipher is a std::runtime_error.
  static std::string Encrypt(std::string_view plainText, std::string_view password);
  // An empty text or password, a text that is not Base64 or is shorter than salt and IV is a misuse
  // (ArgumentException); a wrong password or damaged text is a std::runtime_error.
  static std::string Decrypt(std::string_view cipherText, std::string_view password);
};

}  // namespace Quarn::Advertisement::Mediation
