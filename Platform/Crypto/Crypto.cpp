// Digests, HMAC, PBKDF2, secure random bytes and constant-time comparison through libcrypto.
#include "Platform/Crypto/Crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <algorithm>
#include <climits>

#include "Platform/Format.h"

namespace Platform::Crypto {
namespace {

// libcrypto treats some null pointers as "no change" (an HMAC key, for one); empty buffers get this.
const unsigned char EMPTY[1] = {0};

// The callers still pass the real length of 0, so the placeholder byte never counts as data.
const unsigned char* DataOf(const Bytes& bytes) { return bytes.empty() ? EMPTY : bytes.data(); }

// The oldest libcrypto error as text, and a clean queue after it.
std::string TakeLibraryError() {
  const unsigned long code = ERR_get_error();
  ERR_clear_error();
  // Zero means the queue was empty: the call failed without leaving a reason.
  if (code == 0) return "no detail";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  return text;
}

// Leaves libcrypto's error queue alone: callers either fail before using the library or have
// emptied the queue through TakeLibraryError while building the message.
std::nullopt_t Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return std::nullopt;
}

// Shared body of both PBKDF2 functions, which differ only in the digest. The limits are checked
// before the output is allocated, so an oversized length is refused without reserving memory for
// it.
std::optional<Bytes> Pbkdf2(const EVP_MD* digest, const Bytes& password, const Bytes& salt, int iterations,
                            std::size_t length, std::string* error) {
  if (iterations < 1) return Fail(error, Format("PBKDF2 needs at least 1 iteration, not {0}", iterations));
  if (length < 1) return Fail(error, "PBKDF2 output length must be at least 1 byte");
  constexpr auto LIMIT = static_cast<std::size_t>(INT_MAX);
  // libcrypto takes these lengths as int; anything larger would be changed by the casts below.
  if (password.size() > LIMIT || salt.size() > LIMIT || length > LIMIT) {
    return Fail(error, "PBKDF2 input or output is too long");
  }
  Bytes output(length);
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(DataOf(password)), static_cast<int>(password.size()),
                        DataOf(salt), static_cast<int>(salt.size()), iterations, digest, static_cast<int>(length),
                        output.data()) != 1) {
    return Fail(error, "PBKDF2 failed: " + TakeLibraryError());
  }
  return output;
}

}  // namespace

std::optional<Bytes> RandomBytes(std::size_t n, std::string* error) {
  Bytes bytes(n);
  // RAND_bytes takes an int length; large requests are filled in pieces.
  constexpr std::size_t CHUNK = 1 << 20;
  // A request for 2621440 bytes is filled as 1048576, 1048576 and 524288. With n = 0 the loop is
  // skipped and the empty buffer counts as success.
  for (std::size_t offset = 0; offset < n; offset += CHUNK) {
    const std::size_t length = std::min(CHUNK, n - offset);
    // One failed piece discards the whole buffer, so a caller never receives bytes that were left
    // at zero.
    if (RAND_bytes(bytes.data() + offset, static_cast<int>(length)) != 1) {
      return Fail(error, "secure random source failed: " + TakeLibraryError());
    }
  }
  return bytes;
}

std::optional<Bytes> Pbkdf2Sha1(const Bytes& password, const Bytes& salt, int iterations, std::size_t length,
                                std::string* error) {
  return Pbkdf2(EVP_sha1(), password, salt, iterations, length, error);
}

std::optional<Bytes> Pbkdf2Sha256(const Bytes& password, const Bytes& salt, int iterations, std::size_t length,
                                  std::string* error) {
  return Pbkdf2(EVP_sha256(), password, salt, iterations, length, error);
}

std::optional<Bytes> HkdfSha256(const Bytes& key, const Bytes& salt, const Bytes& info, std::size_t length,
                                std::string* error) {
  // HKDF numbers its output blocks with a single byte, which allows 255 blocks of 32 bytes, 8160
  // in all.
  if (length == 0 || length > 255 * SHA256_BYTES || key.empty()) {
    if (error) *error = "HKDF needs a key and a length of 1 to 8160 bytes";
    return std::nullopt;
  }
  Bytes out(length);
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr);
  // Goes in as the room in the buffer and comes back as the bytes produced, which the end of the
  // chain compares with the request.
  std::size_t written = length;
  // The chain stops at the first step that fails, and its order matters: initialise, set the
  // digest and inputs, then derive. An empty salt or info is left unset, which HKDF treats as a
  // salt of zeros and an empty info.
  const bool ok = context && EVP_PKEY_derive_init(context) == 1 &&
                  EVP_PKEY_CTX_set_hkdf_md(context, EVP_sha256()) == 1 &&
                  EVP_PKEY_CTX_set1_hkdf_key(context, DataOf(key), static_cast<int>(key.size())) == 1 &&
                  (salt.empty() || EVP_PKEY_CTX_set1_hkdf_salt(context, DataOf(salt), static_cast<int>(salt.size())) == 1) &&
                  (info.empty() || EVP_PKEY_CTX_add1_hkdf_info(context, DataOf(info), static_cast<int>(info.size())) == 1) &&
                  EVP_PKEY_derive(context, out.data(), &written) == 1 && written == length;
  // Runs on success and failure alike, and accepts the null left when the context could not be
  // made.
  EVP_PKEY_CTX_free(context);
  if (!ok) {
    ERR_clear_error();
    if (error) *error = "HKDF failed";
    return std::nullopt;
  }
  return out;
}

Bytes HmacSha256(const Bytes& key, const Bytes& data) {
  // The key length is passed as an int, so a longer key gets the empty answer before libcrypto is
  // called.
  if (key.size() > static_cast<std::size_t>(INT_MAX)) return {};
  // Starts with room for the largest digest libcrypto has; the resize below cuts it to the bytes
  // written, 32 for SHA-256.
  Bytes tag(EVP_MAX_MD_SIZE);
  unsigned int written = 0;
  if (!HMAC(EVP_sha256(), DataOf(key), static_cast<int>(key.size()), DataOf(data), data.size(), tag.data(),
            &written)) {
    ERR_clear_error();
    return {};
  }
  tag.resize(written);
  return tag;
}

// Hashes in one call. Empty data is valid input and gives an ordinary 32-byte digest, so an empty
// answer means failure.
Bytes Sha256(const Bytes& data) {
  Bytes digest(EVP_MAX_MD_SIZE);
  unsigned int written = 0;
  if (EVP_Digest(DataOf(data), data.size(), digest.data(), &written, EVP_sha256(), nullptr) != 1) {
    ERR_clear_error();
    return {};
  }
  digest.resize(written);
  return digest;
}

bool ConstantTimeEquals(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) {
    // Still walk all of a, so a length mismatch costs about what a full compare does.
    (void)CRYPTO_memcmp(DataOf(a), DataOf(a), a.size());
    return false;
  }
  // The time taken depends on the length, not on where the bytes differ. Two empty buffers compare
  // as equal.
  return CRYPTO_memcmp(DataOf(a), DataOf(b), a.size()) == 0;
}

}  // namespace Platform::Crypto
