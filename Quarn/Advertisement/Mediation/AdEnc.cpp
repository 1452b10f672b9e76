// The ad module's string cipher.
#include "Quarn/Advertisement/Mediation/AdEnc.h"

#include <stdexcept>

#include "Platform/Crypto/Crypto.h"
#include "Quarn/ArgumentException.h"

namespace Quarn::Advertisement::Mediation {
namespace {

namespace Crypto = Platform::Crypto;

// Encrypts and decrypts text under a password, both directions sharing one key derivation and one
// byte layout. Encrypt stores its fresh salt and IV in front of the cipher text, so Decrypt needs
// just the password to rebuild the key. The constants in AdEnc are part of the format: changing a
// size or the iteration count makes existing texts unreadable.
constexpr std::size_t KEY_BYTES = AdEnc::KeySize / 8;
constexpr std::size_t HEADER_BYTES = AdEnc::SaltSize + AdEnc::IvSize;

void RequirePassword(std::string_view password) {
  if (password.empty()) throw ArgumentException("Password cannot be null or empty", "password");
}

// Nothing is cached, so every encryption and decryption pays for the full 10000 iterations.
Crypto::Bytes DeriveKey(std::string_view password, const Crypto::Bytes& salt) {
  std::string error;
  auto key = Crypto::Pbkdf2Sha1(Crypto::ToBytes(password), salt, AdEnc::Iterations, KEY_BYTES, &error);
  if (!key) throw std::runtime_error("AdEnc: " + error);
  return *key;
}

}  // namespace

std::string AdEnc::Encrypt(std::string_view plainText, std::string_view password) {
  if (plainText.empty()) throw ArgumentException("Plain text cannot be null or empty", "plainText");
  RequirePassword(password);
  std::string error;
  const auto salt = Crypto::RandomBytes(SaltSize, &error);
  // Skipped when the salt failed, so `error` still holds the salt's message.
  const auto iv = salt ? Crypto::RandomBytes(IvSize, &error) : std::nullopt;
  if (!salt || !iv) throw std::runtime_error("AdEnc: " + error);
  const auto cipher = Crypto::AesCbcEncrypt(DeriveKey(password, *salt), *iv, Crypto::ToBytes(plainText), &error);
  if (!cipher) throw std::runtime_error("AdEnc: " + error);
  // This order must match the slicing in Decrypt.
  Crypto::Bytes joined = *salt;
  joined.insert(joined.end(), iv->begin(), iv->end());
  joined.insert(joined.end(), cipher->begin(), cipher->end());
  return Crypto::Base64Encode(joined);
}

std::string AdEnc::Decrypt(std::string_view cipherText, std::string_view password) {
  if (cipherText.empty()) throw ArgumentException("Cipher text cannot be null or empty", "cipherText");
  RequirePassword(password);
  const auto bytes = Crypto::Base64Decode(cipherText);
  if (!bytes) throw ArgumentException("Invalid cipher text format", "cipherText");
  // For 48 decoded bytes, 0-15 are the salt, 16-31 the IV and 32-47 one cipher block. Exactly 32
  // bytes pass this check and leave an empty cipher text for the decryption to judge.
  if (bytes->size() < HEADER_BYTES) throw ArgumentException("Invalid cipher text length", "cipherText");
  const Crypto::Bytes salt(bytes->begin(), bytes->begin() + SaltSize);
  const Crypto::Bytes iv(bytes->begin() + SaltSize, bytes->begin() + HEADER_BYTES);
  const Crypto::Bytes cipher(bytes->begin() + HEADER_BYTES, bytes->end());
  std::string error;
  const auto plain = Crypto::AesCbcDecrypt(DeriveKey(password, salt), iv, cipher, &error);
  if (!plain) throw std::runtime_error("AdEnc: " + error);
  return Crypto::ToString(*plain);
}

}  // namespace Quarn::Advertisement::Mediation
