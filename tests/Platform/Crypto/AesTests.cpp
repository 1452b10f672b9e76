// AES-CBC with PKCS#7: known answers from the openssl command line, round trips, and clean failures.
#include "Platform/Crypto/Aes.h"

#include <gtest/gtest.h>

#include "CryptoTestBytes.h"
#include "Platform/Crypto/Base64.h"

namespace {

using CryptoTest::FromHex;
using Platform::Crypto::AesCbcDecrypt;
using Platform::Crypto::AesCbcEncrypt;
using Platform::Crypto::Base64Encode;
using Platform::Crypto::Bytes;
using Platform::Crypto::ToBytes;
using Platform::Crypto::ToHex;

const Bytes KEY_256 = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
const Bytes IV = FromHex("000102030405060708090a0b0c0d0e0f");

struct KnownAnswer {
  Bytes key;
  Bytes iv;
  const char* plain;
  const char* cipherHex;
};

// Made with: echo -n PLAIN | openssl enc -aes-<bits>-cbc -K <key hex> -iv <iv hex> | xxd -p
TEST(CryptoAes, MatchesOpensslCommandLine) {
  const KnownAnswer cases[] = {
      {KEY_256, IV, "The quick brown fox jumps over the lazy dog",
       "4846f83aa211e239aa62a21f527f089ee9ddbead30ee15d4e79b607a621b97be038b06d28923c94bca2c60df36761146"},
      {KEY_256, IV, "", "e9c3ef8ab23453e6f0749cd636e7a88e"},
      {FromHex("2b7e151628aed2a6abf7158809cf4f3c"), IV, "abcdefghijklmnop",
       "940919324e15bbb84c7cf77dbc110a7c97503f51213938c9aa8cf3ebf40e2228"},
  };
  for (const auto& known : cases) {
    const auto cipher = AesCbcEncrypt(known.key, known.iv, ToBytes(known.plain));
    ASSERT_TRUE(cipher.has_value()) << known.plain;
    EXPECT_EQ(ToHex(*cipher), known.cipherHex) << known.plain;
    EXPECT_EQ(AesCbcDecrypt(known.key, known.iv, *cipher), ToBytes(known.plain)) << known.plain;
  }
}

// A 24-character text key and a 16-character text IV used as their UTF-8 bytes (AES-192).
TEST(CryptoAes, TextKeyAndIvGiveOpensslBase64) {
  const Bytes key = ToBytes("0123456789abcdefghijklmn");
  const Bytes iv = ToBytes("fedcba9876543210");
  const std::pair<const char*, const char*> cases[] = {
      {"secret token", "Nv4p+DdlSaLV7l2wiGwy2w=="},
      {"", "LNfJDvXzJZIa29RlfIjEdQ=="},
  };
  for (const auto& [plain, base64] : cases) {
    const auto cipher = AesCbcEncrypt(key, iv, ToBytes(plain));
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Base64Encode(*cipher), base64) << plain;
  }
}

TEST(CryptoAes, RoundTripsAcrossBlockBoundariesForEveryKeySize) {
  const Bytes keys[] = {FromHex("2b7e151628aed2a6abf7158809cf4f3c"), ToBytes("0123456789abcdefghijklmn"), KEY_256};
  for (const Bytes& key : keys) {
    for (const std::size_t length : {0u, 1u, 15u, 16u, 17u, 1000u}) {
      const Bytes plain = CryptoTest::Counting(length);
      const auto cipher = AesCbcEncrypt(key, IV, plain);
      ASSERT_TRUE(cipher.has_value());
      EXPECT_EQ(cipher->size(), 16 * (length / 16 + 1)) << "key " << key.size() << " length " << length;
      EXPECT_EQ(AesCbcDecrypt(key, IV, *cipher), plain) << "key " << key.size() << " length " << length;
    }
  }
}

TEST(CryptoAes, RefusesWrongKeyAndIvLengths) {
  const Bytes plain = ToBytes("text");
  const Bytes cipher = *AesCbcEncrypt(KEY_256, IV, plain);
  const std::pair<Bytes, Bytes> cases[] = {
      {Bytes{}, IV}, {Bytes(15, 1), IV}, {Bytes(31, 1), IV}, {Bytes(33, 1), IV}, {Bytes(64, 1), IV},
      {KEY_256, Bytes{}}, {KEY_256, Bytes(15, 1)}, {KEY_256, Bytes(32, 1)},
  };
  for (const auto& [key, iv] : cases) {
    std::string encryptError;
    std::string decryptError;
    EXPECT_FALSE(AesCbcEncrypt(key, iv, plain, &encryptError).has_value());
    EXPECT_FALSE(AesCbcDecrypt(key, iv, cipher, &decryptError).has_value());
    const char* expected = key.size() == KEY_256.size() ? "AES IV must be 16 bytes" : "AES key must be 16, 24 or 32";
    EXPECT_NE(encryptError.find(expected), std::string::npos) << encryptError;
    EXPECT_NE(decryptError.find(expected), std::string::npos) << decryptError;
  }
}

TEST(CryptoAes, RefusesCipherThatIsNotWholeBlocks) {
  for (const std::size_t length : {0u, 1u, 15u, 17u, 47u}) {
    std::string error;
    EXPECT_FALSE(AesCbcDecrypt(KEY_256, IV, Bytes(length, 0x5A), &error).has_value()) << length;
    EXPECT_NE(error.find("not a positive multiple of 16"), std::string::npos) << error;
  }
}

// 25 plain bytes end in seven 0x07 padding bytes; changing a byte of the first cipher block changes
// the same byte of the last plain block, so each case below makes the padding wrong for certain.
TEST(CryptoAes, TamperedPaddingFailsWithAnError) {
  const Bytes cipher = *AesCbcEncrypt(KEY_256, IV, ToBytes("twenty-five bytes of text"));
  ASSERT_EQ(cipher.size(), 32u);
  const std::pair<std::size_t, std::uint8_t> cases[] = {
      {15, 0x07 ^ 0x06},  // last byte says 6, but the byte before it is 7
      {15, 0x07},         // last byte 0: never valid
      {15, 0x07 ^ 0x11},  // last byte 17: longer than a block
      {14, 0x01},         // one of the seven padding bytes differs
      {9, 0x01},          // the first padding byte differs
  };
  for (const auto& [index, mask] : cases) {
    Bytes tampered = cipher;
    tampered[index] ^= mask;
    std::string error;
    EXPECT_FALSE(AesCbcDecrypt(KEY_256, IV, tampered, &error).has_value()) << index;
    EXPECT_NE(error.find("bad PKCS#7 padding"), std::string::npos) << error;
  }
}

TEST(CryptoAes, WrongKeyFailsOrNeverGivesThePlainTextBack) {
  const Bytes plain = ToBytes("the player's access token");
  const Bytes cipher = *AesCbcEncrypt(KEY_256, IV, plain);
  Bytes otherKey = KEY_256;
  otherKey[0] ^= 0x80;
  const auto result = AesCbcDecrypt(otherKey, IV, cipher);
  if (result) {
    EXPECT_NE(*result, plain);
  }
}

}  // namespace
