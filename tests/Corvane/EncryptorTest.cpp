// The encryption helper: round trips, tampering, bad salts and inputs, and vectors made with the openssl tool.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/Encryptor.h"
#include "EngineTest.h"
#include "Platform/Crypto/Crypto.h"

namespace {

using Corvane::Runtime::Utils::Encryptor;
using Platform::LogKind;

constexpr const char* PASSWORD = "correct-horse";
constexpr const char* SALT = "AAECAwQFBgc=";  // bytes 00..07
constexpr const char* HMAC_FAILED =
    "Decryption error: HMAC validation failed. Data may be tampered or corrupted, or password/salt is incorrect.";

// Made with the openssl command line from PASSWORD and SALT:
//   keys:  openssl kdf -keylen 64 -kdfopt digest:SHA1 -kdfopt pass:correct-horse -kdfopt hexsalt:0001020304050607
//          -kdfopt iter:1000 PBKDF2     (first 32 bytes the AES key, the next 32 the HMAC key)
//   IV:    000102030405060708090a0b0c0d0e0f
//   data:  printf 'Tolpa arrows' | openssl enc -aes-256-cbc -K <aes key> -iv <IV> -nosalt
//   tag:   openssl dgst -sha256 -mac HMAC -macopt hexkey:<hmac key> -binary <IV | data>
//   text:  base64 of IV | data | tag
constexpr const char* KNOWN_CIPHER_TEXT =
    "AAECAwQFBgcICQoLDA0OD+L1PwUjqN/zyRBzc7wOB0DE7Q/bBW3RBnTNGIo7WRU/MkbZ6YAtOfwZnLVrxnEknQ==";
// The same keys and IV with no data blocks at all, the tag taken over the IV alone.
constexpr const char* KNOWN_EMPTY_CIPHER = "AAECAwQFBgcICQoLDA0OD8AOCQxO0eBMZvICv0UoTbKYZRyaQROv9626rmVL+XTG";

class EncryptorTest : public TestSupport::EngineTest {};

TEST_F(EncryptorTest, DecryptsAVectorMadeWithTheOpensslTool) {
  EXPECT_EQ(Encryptor::Decrypt(KNOWN_CIPHER_TEXT, PASSWORD, SALT), "Tolpa arrows");
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(EncryptorTest, RoundTripsAndEachEncryptionDiffers) {
  for (const std::string text : {"a", "refresh-token-0123456789abcdef", "16 bytes exactly", "Ünïcödé ✓ 矢印"}) {
    const std::string first = Encryptor::Encrypt(text, PASSWORD, SALT);
    const std::string second = Encryptor::Encrypt(text, PASSWORD, SALT);
    EXPECT_NE(first, second) << text;
    EXPECT_EQ(Encryptor::Decrypt(first, PASSWORD, SALT), text);
    EXPECT_EQ(Encryptor::Decrypt(second, PASSWORD, SALT), text);
    // IV | whole blocks | tag
    const auto bytes = Platform::Crypto::Base64Decode(first);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 16 + (text.size() / 16 + 1) * 16 + 32);
  }
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(EncryptorTest, AnotherPasswordOrSaltFailsTheTag) {
  const std::string cipher = Encryptor::Encrypt("secret", PASSWORD, SALT);
  EXPECT_EQ(Encryptor::Decrypt(cipher, "wrong-horse", SALT), "");
  EXPECT_EQ(Encryptor::Decrypt(cipher, PASSWORD, "AAECAwQFBgg="), "");
  EXPECT_EQ(log.Count(LogKind::Error, HMAC_FAILED), 2);
}

TEST_F(EncryptorTest, ChangingAnyByteFailsTheTag) {
  const std::string cipher = Encryptor::Encrypt("tamper with me", PASSWORD, SALT);
  const auto bytes = Platform::Crypto::Base64Decode(cipher);
  ASSERT_TRUE(bytes);
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    auto changed = *bytes;
    changed[i] ^= 0x01;
    EXPECT_EQ(Encryptor::Decrypt(Platform::Crypto::Base64Encode(changed), PASSWORD, SALT), "") << "byte " << i;
  }
  EXPECT_EQ(log.Count(LogKind::Error, HMAC_FAILED), static_cast<int>(bytes->size()));
}

TEST_F(EncryptorTest, EmptyInputsAndMissingSecrets) {
  EXPECT_EQ(Encryptor::Encrypt("", PASSWORD, SALT), "");
  EXPECT_EQ(Encryptor::Decrypt("", PASSWORD, SALT), "");
  EXPECT_EQ(log.Total(), 0);
  struct Case {
    bool encrypt;
    const char* password;
    const char* salt;
    const char* line;
  };
  for (const Case& c : {Case{true, "", SALT, "Encryption password cannot be empty."},
                        Case{true, PASSWORD, "", "Encryption salt cannot be empty."},
                        Case{false, "", SALT, "Decryption password cannot be empty."},
                        Case{false, PASSWORD, "", "Decryption salt cannot be empty."}}) {
    log.Clear();
    const std::string result = c.encrypt ? Encryptor::Encrypt("x", c.password, c.salt)
                                         : Encryptor::Decrypt(KNOWN_CIPHER_TEXT, c.password, c.salt);
    EXPECT_EQ(result, "");
    EXPECT_EQ(log.Messages(LogKind::Error), std::vector<std::string>{c.line});
  }
}

TEST_F(EncryptorTest, ShortAndMalformedSaltsAreRefusedBothWays) {
  const char* sevenBytes = "AAECAwQFBg==";
  EXPECT_EQ(Encryptor::Encrypt("x", PASSWORD, sevenBytes), "");
  EXPECT_EQ(Encryptor::Decrypt(KNOWN_CIPHER_TEXT, PASSWORD, sevenBytes), "");
  EXPECT_EQ(log.Messages(LogKind::Error),
            (std::vector<std::string>{
                "Encryption salt is invalid or too short after Base64 decoding (min 8 bytes required).",
                "Decryption salt is invalid or too short after Base64 decoding (min 8 bytes required)."}));
  log.Clear();
  EXPECT_EQ(Encryptor::Encrypt("x", PASSWORD, "not base64!"), "");
  EXPECT_EQ(Encryptor::Decrypt(KNOWN_CIPHER_TEXT, PASSWORD, "not base64!"), "");
  EXPECT_EQ(Encryptor::Decrypt("not base64!", PASSWORD, SALT), "");
  const auto errors = log.Messages(LogKind::Error);
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_EQ(errors[0].rfind("Encryption error: Provided salt is not valid Base64. ", 0), 0u);
  EXPECT_EQ(errors[1].rfind("Decryption error: Input data or salt is not valid Base64. ", 0), 0u);
  EXPECT_EQ(errors[2].rfind("Decryption error: Input data or salt is not valid Base64. ", 0), 0u);
}

TEST_F(EncryptorTest, InputShorterThanIvAndTagIsRefused) {
  const std::string short47 = Platform::Crypto::Base64Encode(Platform::Crypto::Bytes(47, 0));
  EXPECT_EQ(Encryptor::Decrypt(short47, PASSWORD, SALT), "");
  EXPECT_EQ(log.Messages(LogKind::Error),
            std::vector<std::string>{"Decryption error: Input data is too short to contain IV and HMAC."});
}

TEST_F(EncryptorTest, FortyEightBytesPassTheLengthTestAndFailLater) {
  // Random tag: the HMAC step fails.
  const std::string random48 = Platform::Crypto::Base64Encode(Platform::Crypto::Bytes(48, 7));
  EXPECT_EQ(Encryptor::Decrypt(random48, PASSWORD, SALT), "");
  EXPECT_TRUE(log.Has(LogKind::Error, HMAC_FAILED));
  // A valid tag over no data blocks: the cipher step fails.
  log.Clear();
  EXPECT_EQ(Encryptor::Decrypt(KNOWN_EMPTY_CIPHER, PASSWORD, SALT), "");
  const auto errors = log.Messages(LogKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Decryption error: Cryptographic operation failed (check password/salt/iterations or data "
                            "integrity). ",
                            0),
            0u);
}

}  // namespace
