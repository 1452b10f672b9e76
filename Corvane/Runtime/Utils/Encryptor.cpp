// Encryptor: the guarded steps of both directions and their error lines.
#include "Corvane/Runtime/Utils/Encryptor.h"

#include <exception>
#include <optional>

#include "Engine/Core/Debug.h"
#include "Platform/Crypto/Crypto.h"
#include "Platform/ErrorText.h"

namespace Corvane::Runtime::Utils {
namespace {

using Platform::Crypto::Bytes;

// Encrypts and decrypts text with keys derived from a password and a salt, and turns a failure
// into a logged line and an empty result. Both directions check their arguments, decode the salt
// and call DeriveKeys. Encrypt then joins IV, ciphertext and tag, and Decrypt cuts the same layout
// apart and compares the tag before it decrypts. Crypto steps that report by value are handled
// where they occur; the catch blocks take what is thrown.
constexpr std::size_t MIN_SALT_BYTES = 8;

struct Keys {
  Bytes aes;
  Bytes hmac;
};

// A failure of a crypto step that reports by value rather than by throwing: its message, and where a
// stack trace would stand, the step.
std::string StepFailure(std::string_view prefix, std::string_view message, std::string_view step) {
  return std::string(prefix) + std::string(message) + "\n(in " + std::string(step) + ")";
}

// Returns the empty text, so a caller can log and leave in one return statement.
std::string Failed(const std::string& line) {
  Engine::Debug::LogError(line);
  return {};
}

std::optional<Keys> DeriveKeys(std::string_view password, const Bytes& salt, std::string* error) {
  // One derivation yields 64 bytes: 0 to 31 become the AES key and 32 to 63 the HMAC key. Changing
  // a size, the order or the iteration count makes texts encrypted earlier unreadable.
  auto material = Platform::Crypto::Pbkdf2Sha1(Platform::Crypto::ToBytes(password), salt, Encryptor::Iterations,
                                               Encryptor::AesKeyBytes + Encryptor::HmacKeyBytes, error);
  if (!material) return std::nullopt;
  Keys keys;
  keys.aes.assign(material->begin(), material->begin() + Encryptor::AesKeyBytes);
  keys.hmac.assign(material->begin() + Encryptor::AesKeyBytes, material->end());
  return keys;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
  Bytes joined;
  joined.reserve(a.size() + b.size());
  joined.insert(joined.end(), a.begin(), a.end());
  joined.insert(joined.end(), b.begin(), b.end());
  return joined;
}

}  // namespace

std::string Encryptor::Encrypt(std::string_view input, std::string_view password, std::string_view base64Salt) {
  // Tested before the password and salt, so empty input gives no error line even when those are
  // empty too.
  if (input.empty()) return {};
  if (password.empty()) return Failed("Encryption password cannot be empty.");
  if (base64Salt.empty()) return Failed("Encryption salt cannot be empty.");
  constexpr std::string_view PREFIX = "Encryption error: ";
  try {
    const Bytes plain = Platform::Crypto::ToBytes(input);
    std::string error;
    const auto salt = Platform::Crypto::Base64Decode(base64Salt, &error);
    if (!salt) return Failed("Encryption error: Provided salt is not valid Base64. " + error);
    if (salt->size() < MIN_SALT_BYTES) {
      return Failed("Encryption salt is invalid or too short after Base64 decoding (min 8 bytes required).");
    }
    const auto keys = DeriveKeys(password, *salt, &error);
    if (!keys) return Failed(StepFailure(PREFIX, error, "key derivation"));
    const auto iv = Platform::Crypto::RandomBytes(IvBytes, &error);
    if (!iv) return Failed(StepFailure(PREFIX, error, "random IV"));
    const auto cipher = Platform::Crypto::AesCbcEncrypt(keys->aes, *iv, plain, &error);
    if (!cipher) return Failed(StepFailure(PREFIX, error, "AES encryption"));
    // The tag is computed over the IV as well as the ciphertext, so a change to either one fails
    // the comparison in Decrypt.
    Bytes message = Concat(*iv, *cipher);
    const Bytes tag = Platform::Crypto::HmacSha256(keys->hmac, message);
    // HmacSha256 has no error argument here; a result of the wrong length is taken as its failure.
    if (tag.size() != HmacSizeBytes) return Failed(StepFailure(PREFIX, "the HMAC could not be computed", "HMAC"));
    return Platform::Crypto::Base64Encode(Concat(message, tag));
  } catch (...) {
    const auto failure = std::current_exception();
    return Failed(std::string(PREFIX) + Platform::ErrorText::Message(failure) + "\n" + Platform::ErrorText::Trace(failure));
  }
}

std::string Encryptor::Decrypt(std::string_view input, std::string_view password, std::string_view base64Salt) {
  if (input.empty()) return {};
  if (password.empty()) return Failed("Decryption password cannot be empty.");
  if (base64Salt.empty()) return Failed("Decryption salt cannot be empty.");
  constexpr std::string_view PREFIX = "Decryption error: ";
  constexpr std::string_view NOT_BASE64 = "Decryption error: Input data or salt is not valid Base64. ";
  try {
    std::string error;
    const auto salt = Platform::Crypto::Base64Decode(base64Salt, &error);
    if (!salt) return Failed(std::string(NOT_BASE64) + error);
    if (salt->size() < MIN_SALT_BYTES) {
      return Failed("Decryption salt is invalid or too short after Base64 decoding (min 8 bytes required).");
    }
    const auto data = Platform::Crypto::Base64Decode(input, &error);
    if (!data) return Failed(std::string(NOT_BASE64) + error);
    // At least 16 + 32 = 48 bytes are needed, which also keeps the iterator arithmetic below
    // inside the buffer. Exactly 48 leaves an empty ciphertext that still has to pass the tag
    // comparison.
    if (data->size() < static_cast<std::size_t>(IvBytes + HmacSizeBytes)) {
      return Failed("Decryption error: Input data is too short to contain IV and HMAC.");
    }
    const auto keys = DeriveKeys(password, *salt, &error);
    if (!keys) return Failed(StepFailure(PREFIX, error, "key derivation"));

    // For 64 decoded bytes the IV is 0 to 15, the ciphertext 16 to 31 and the tag 32 to 63.
    const Bytes iv(data->begin(), data->begin() + IvBytes);
    const Bytes tag(data->end() - HmacSizeBytes, data->end());
    const Bytes cipher(data->begin() + IvBytes, data->end() - HmacSizeBytes);
    const Bytes expected = Platform::Crypto::HmacSha256(keys->hmac, Bytes(data->begin(), data->end() - HmacSizeBytes));
    // A wrong password or salt derives a different HMAC key, so it is reported here and does not
    // reach the AES step.
    if (!Platform::Crypto::ConstantTimeEquals(expected, tag)) {
      return Failed(
          "Decryption error: HMAC validation failed. Data may be tampered or corrupted, or password/salt is incorrect.");
    }
    const auto plain = Platform::Crypto::AesCbcDecrypt(keys->aes, iv, cipher, &error);
    if (!plain) {
      return Failed(
          "Decryption error: Cryptographic operation failed (check password/salt/iterations or data integrity). " + error);
    }
    return Platform::Crypto::ToString(*plain);
  } catch (...) {
    const auto failure = std::current_exception();
    return Failed(std::string(PREFIX) + Platform::ErrorText::Message(failure) + "\n" + Platform::ErrorText::Trace(failure));
  }
}

}  // namespace Corvane::Runtime::Utils
