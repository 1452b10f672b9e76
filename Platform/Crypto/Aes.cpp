// AES-CBC through libcrypto's EVP cipher interface.
#include "Platform/Crypto/Aes.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

#include "Platform/Format.h"

namespace Platform::Crypto {
namespace {

// Encrypts and decrypts whole buffers, keeping no state between calls. Both public functions first
// have the key and IV checked, which also picks the cipher, and then share one pass that makes a
// context, feeds it the input, finalises it and trims the output. Failed checks and failed
// libcrypto calls come back as nullopt, with the reason in the caller's optional error string. A
// unique_ptr owns the context, so each early return frees it.
struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Returning nullopt_t lets functions that answer an optional fail in one statement; CheckedCipher
// answers a pointer, so it drops the result and returns null itself.
std::nullopt_t Fail(std::string* error, std::string message) {
  // Leave no stale entries on the thread's error queue for the next caller to misread.
  ERR_clear_error();
  if (error) *error = std::move(message);
  return std::nullopt;
}

const EVP_CIPHER* CipherFor(std::size_t keyLength) {
  switch (keyLength) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: return nullptr;
  }
}

// Checks the key and IV and answers the cipher, or null with `error` written.
const EVP_CIPHER* CheckedCipher(const Bytes& key, const Bytes& iv, std::string* error) {
  const EVP_CIPHER* cipher = CipherFor(key.size());
  if (!cipher) {
    Fail(error, Format("AES key must be 16, 24 or 32 bytes, not {0}", key.size()));
    return nullptr;
  }
  if (iv.size() != AES_BLOCK_BYTES) {
    Fail(error, Format("AES IV must be 16 bytes, not {0}", iv.size()));
    return nullptr;
  }
  return cipher;
}

// One whole pass of the cipher over `input`; `encrypt` picks the direction. PKCS#7 is on by default.
std::optional<Bytes> Run(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, const Bytes& input,
                         bool encrypt, std::string* error) {
  // The update call takes an int length. The two spare blocks also keep the output count, which
  // padding can push past the input size, within int.
  if (input.size() > static_cast<std::size_t>(INT_MAX) - 2 * AES_BLOCK_BYTES) {
    return Fail(error, "AES input is too long");
  }
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return Fail(error, "AES context could not be made");
  if (EVP_CipherInit_ex(context.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    return Fail(error, "AES could not be initialised");
  }
  // Padding adds 1 to 16 bytes, so one extra block is enough: 20 plain bytes become 32 in a buffer
  // of 36, and 16 become 32 in a buffer of 32.
  Bytes output(input.size() + AES_BLOCK_BYTES);
  int written = 0;
  // Empty plain text skips the update; the final call alone then writes one full block of padding.
  if (!input.empty() &&
      EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
    return Fail(error, "AES operation failed");
  }
  int finalWritten = 0;
  // Continues right after the bytes already written. When decrypting, the padding is checked here,
  // so the output counts as a result only once this succeeds.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
    return Fail(error, encrypt ? "AES operation failed" : "bad PKCS#7 padding (wrong key or damaged data)");
  }
  output.resize(static_cast<std::size_t>(written + finalWritten));
  return output;
}

}  // namespace

std::optional<Bytes> AesCbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& plain, std::string* error) {
  const EVP_CIPHER* cipher = CheckedCipher(key, iv, error);
  if (!cipher) return std::nullopt;
  return Run(cipher, key, iv, plain, true, error);
}

std::optional<Bytes> AesCbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& cipherBytes, std::string* error) {
  const EVP_CIPHER* cipher = CheckedCipher(key, iv, error);
  if (!cipher) return std::nullopt;
  // Encryption adds padding even to empty text, so its output is at least one block and an empty
  // cipher text cannot be valid.
  if (cipherBytes.empty() || cipherBytes.size() % AES_BLOCK_BYTES != 0) {
    return Fail(error, Format("AES cipher length {0} is not a positive multiple of 16 bytes", cipherBytes.size()));
  }
  return Run(cipher, key, iv, cipherBytes, false, error);
}

}  // namespace Platform::Crypto
