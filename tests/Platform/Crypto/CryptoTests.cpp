// HMAC-SHA256, PBKDF2, SHA-256, random bytes, constant-time compare and the text conversions.
#include "Platform/Crypto/Crypto.h"

#include <gtest/gtest.h>

#include <set>

#include "CryptoTestBytes.h"

namespace {

using CryptoTest::FromHex;
using CryptoTest::Repeat;
using Platform::Crypto::Bytes;
using Platform::Crypto::ToBytes;
using Platform::Crypto::ToHex;
namespace Crypto = Platform::Crypto;

// Compares the crypto functions with published or separately computed answers, then checks edge
// cases such as empty input and refused parameters. Inputs are built as Bytes and results turned
// into lowercase hex, so a failure prints readable text. The case structs pair inputs with that
// expected hex, and a loop runs each table. Functions that can refuse return an optional, which is
// checked before it is read.
struct MacCase {
  Bytes key;
  Bytes data;
  const char* tagHex;
};

// RFC 5869 test cases 1 and 3 (SHA-256), and the refused lengths.
TEST(CryptoHkdf, MatchesRfc5869) {
  // The salt is the 13 bytes 00 to 0c and the info the 10 bytes f0 to f9.
  Bytes salt;
  for (std::uint8_t i = 0; i <= 0x0c; ++i) salt.push_back(i);
  Bytes info;
  for (std::uint8_t i = 0xf0; i <= 0xf9; ++i) info.push_back(i);
  EXPECT_EQ(ToHex(Crypto::HkdfSha256(Repeat(0x0b, 22), salt, info, 42).value()),
            "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
  // Empty salt and info are valid input; HKDF then uses a salt of 32 zero bytes.
  EXPECT_EQ(ToHex(Crypto::HkdfSha256(Repeat(0x0b, 22), {}, {}, 42).value()),
            "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
  std::string error;
  EXPECT_FALSE(Crypto::HkdfSha256(Repeat(0x0b, 22), {}, {}, 0, &error));
  // HKDF can give at most 255 blocks of 32 bytes, which is 8160, so 8161 is the first length over
  // the limit.
  EXPECT_FALSE(Crypto::HkdfSha256(Repeat(0x0b, 22), {}, {}, 8161, &error));
  EXPECT_FALSE(error.empty());
  // This is the library's FromHex, not the test helper of the same name: it reports bad input with
  // an empty result instead of throwing. Upper and lower case may be mixed.
  EXPECT_EQ(Crypto::FromHex("00aBfF"), (Bytes{0x00, 0xab, 0xff}));
  EXPECT_FALSE(Crypto::FromHex("abc"));
  EXPECT_FALSE(Crypto::FromHex("zz"));
}

// RFC 4231 test cases 1-7 (case 5 is checked on its first 128 bits, as the RFC gives it).
TEST(CryptoHmac, MatchesRfc4231) {
  const MacCase cases[] = {
      {Repeat(0x0b, 20), ToBytes("Hi There"), "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {ToBytes("Jefe"), ToBytes("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Repeat(0xaa, 20), Repeat(0xdd, 50), "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {FromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeat(0xcd, 50),
       "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      {Repeat(0x0c, 20), ToBytes("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
      {Repeat(0xaa, 131), ToBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {Repeat(0xaa, 131),
       ToBytes("This is a test using a larger than block-size key and a larger than block-size data. The key needs "
               "to be hashed before being used by the HMAC algorithm."),
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  for (const auto& mac : cases) {
    const std::string tag = ToHex(Crypto::HmacSha256(mac.key, mac.data));
    // The full length is checked first, because the next line compares only as many digits as the
    // case lists and would not notice extra or missing ones after them.
    ASSERT_EQ(tag.size(), 64u);
    // The truncated case lists 32 digits, so only the first 128 bits are compared; the others list
    // all 64.
    EXPECT_EQ(tag.substr(0, std::string_view(mac.tagHex).size()), mac.tagHex);
  }
}

// Made with: openssl dgst -sha256 -mac HMAC -macopt hexkey:<key>; the empty case with Python's hmac.
TEST(CryptoHmac, MatchesOpensslCommandLineAndEmptyInputs) {
  const MacCase cases[] = {
      {FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"), ToBytes("level 12 cleared"),
       "2e80851eeda87f6442c78eeae461a45bfd72cde302969e493e01670590f365f8"},
      {Bytes{}, Bytes{}, "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad"},
  };
  for (const auto& mac : cases) EXPECT_EQ(ToHex(Crypto::HmacSha256(mac.key, mac.data)), mac.tagHex);
}

// One key derivation case. The expected hex also sets how many bytes are asked for.
struct KdfCase {
  Bytes password;
  Bytes salt;
  int iterations;
  const char* keyHex;
};

// RFC 6070 (all but the 16777216-iteration case, too slow for a unit test).
TEST(CryptoPbkdf2, Sha1MatchesRfc6070) {
  const KdfCase cases[] = {
      {ToBytes("password"), ToBytes("salt"), 1, "0c0420aeb2698345cf5eac70bf2d83c965ad8ee6"},
      {ToBytes("password"), ToBytes("salt"), 2, "ea600e44311f192490414fa62d3027f05da0c066"},
      {ToBytes("password"), ToBytes("salt"), 4096, "4b26e5f19ecd8cad1b1bff6b7839d8b12183b633"},
      {ToBytes("passwordPASSWORDpassword"), ToBytes("saltSALTsaltSALTsaltSALTsaltSALTsalt"), 4096,
       "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
      {FromHex("7061737300776f7264"), FromHex("7361006c74"), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
  };
  for (const auto& kdf : cases) {
    // Two digits a byte: 40 digits ask for 20 bytes. The 50-digit case asks for 25, more than one
    // 20-byte SHA-1 block, so it also covers joining blocks and cutting the last one.
    const std::size_t length = std::string_view(kdf.keyHex).size() / 2;
    const auto key = Crypto::Pbkdf2Sha1(kdf.password, kdf.salt, kdf.iterations, length);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(ToHex(*key), kdf.keyHex);
  }
}

// Made with: openssl kdf -keylen N -kdfopt digest:SHA1|SHA256 -kdfopt pass:... -kdfopt hexsalt:... -kdfopt iter:N PBKDF2.
// 64 bytes spans several output blocks, as when one derivation gives an AES key and an HMAC key.
TEST(CryptoPbkdf2, MatchesOpensslCommandLine) {
  const Bytes salt = FromHex("0011223344556677");
  // SHA-1 needs four blocks for 64 bytes, three full ones making 60 and 4 bytes of the fourth. The
  // SHA-256 call below needs exactly two.
  const auto sha1 = Crypto::Pbkdf2Sha1(ToBytes("correct-horse"), salt, 1000, 64);
  ASSERT_TRUE(sha1.has_value());
  EXPECT_EQ(ToHex(*sha1),
            "be2bcaee5fee891d037ba7f4763aad32180072cd45ab521b8961c5b1f5eafb29"
            "ad3e12d33e6cd678c89035583e45de786a3bd19a1cf4aeed0021aa0975ea8afe");
  const auto sha256 = Crypto::Pbkdf2Sha256(ToBytes("correct-horse"), salt, 1000, 64);
  ASSERT_TRUE(sha256.has_value());
  EXPECT_EQ(ToHex(*sha256),
            "8e58c7b34e502a02921e060a4f45046c293ad19fa6dc15e208ba81fe80e71345"
            "2799a4b348a3ac408f4339eeb1ad74ebf72d60a46dbc159beb85e991e102398c");
  // RFC 7914's PBKDF2-HMAC-SHA256 vector.
  const auto rfc = Crypto::Pbkdf2Sha256(ToBytes("passwd"), ToBytes("salt"), 1, 64);
  ASSERT_TRUE(rfc.has_value());
  EXPECT_EQ(ToHex(*rfc),
            "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
            "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
  const auto iterated = Crypto::Pbkdf2Sha256(ToBytes("password"), ToBytes("salt"), 10000, 32);
  ASSERT_TRUE(iterated.has_value());
  EXPECT_EQ(ToHex(*iterated), "5ec02b91a4b59c6f59dd5fbe4ca649ece4fa8568cdb8ba36cf41426e8805522b");
}

// Empty is not treated as missing: the derivation must succeed and give a fixed key.
TEST(CryptoPbkdf2, EmptyPasswordAndSaltStillDerive) {
  const auto key = Crypto::Pbkdf2Sha1(Bytes{}, Bytes{}, 1000, 16);
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(ToHex(*key), "6e40910ac02ec89cebb9d898b13a09d1");
}

TEST(CryptoPbkdf2, RefusesNonPositiveIterationsAndLength) {
  // Each pair has one bad value beside a good one, so the refusal can only come from that value.
  const std::pair<int, std::size_t> cases[] = {{0, 32}, {-1, 32}, {1000, 0}};
  for (const auto& [iterations, length] : cases) {
    std::string error;
    EXPECT_FALSE(Crypto::Pbkdf2Sha1(ToBytes("pw"), ToBytes("salt"), iterations, length, &error).has_value());
    EXPECT_FALSE(error.empty());
    // The error argument is left out here, so a refusal must also work without a place to put its
    // text.
    EXPECT_FALSE(Crypto::Pbkdf2Sha256(ToBytes("pw"), ToBytes("salt"), iterations, length).has_value());
  }
}

TEST(CryptoSha256, MatchesKnownDigests) {
  EXPECT_EQ(ToHex(Crypto::Sha256(ToBytes("abc"))), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // Hashing no bytes is valid and has a fixed digest.
  EXPECT_EQ(ToHex(Crypto::Sha256(Bytes{})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(CryptoRandom, GivesTheAskedLengthAndDifferentBytesEachCall) {
  for (const std::size_t n : {0u, 1u, 16u, 1000u}) {
    const auto bytes = Crypto::RandomBytes(n);
    // Asking for 0 bytes must succeed with an empty result and not count as a failure.
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(bytes->size(), n);
  }
  // A set drops duplicates, so 8 entries mean that all draws differed. Two equal draws of 16
  // random bytes are too unlikely to make the test flaky.
  std::set<Bytes> seen;
  for (int i = 0; i < 8; ++i) seen.insert(*Crypto::RandomBytes(16));
  EXPECT_EQ(seen.size(), 8u);
}

TEST(CryptoConstantTime, ComparesContentAndLength) {
  const Bytes tag = FromHex("00112233445566778899aabbccddeeff");
  // Differences in the last and in the first byte show that the comparison covers both ends.
  const Bytes lastDiffers = FromHex("00112233445566778899aabbccddeefe");
  const Bytes firstDiffers = FromHex("80112233445566778899aabbccddeeff");
  const Bytes prefix = FromHex("00112233445566778899aabbccddee");
  // The extra byte is zero, so a comparison that padded the shorter input with zeros would wrongly
  // call them equal.
  const Bytes longer = FromHex("00112233445566778899aabbccddeeff00");

  EXPECT_TRUE(Crypto::ConstantTimeEquals(tag, tag));
  EXPECT_TRUE(Crypto::ConstantTimeEquals(Bytes{}, Bytes{}));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(tag, lastDiffers));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(tag, firstDiffers));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(tag, prefix));
  // Both argument orders are tried, so the length check cannot depend on which side is shorter.
  EXPECT_FALSE(Crypto::ConstantTimeEquals(prefix, tag));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(tag, longer));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(Bytes{}, tag));
  EXPECT_FALSE(Crypto::ConstantTimeEquals(tag, Bytes{}));
}

TEST(CryptoText, ConvertsUtf8BytesBothWays) {
  const std::string text = "Grüße, 世界";
  const Bytes bytes = ToBytes(text);
  EXPECT_EQ(bytes.size(), text.size());
  // 'G' and 'r' take one byte each and the third letter takes two, c3 bc, so four bytes hold three
  // characters.
  EXPECT_EQ(ToHex(Bytes(bytes.begin(), bytes.begin() + 4)), "4772c3bc");
  EXPECT_EQ(Crypto::ToString(bytes), text);
  EXPECT_EQ(Crypto::ToString(Bytes{}), "");
  // Small values keep their leading zero: 0x0f becomes "0f", so there are always two digits a
  // byte.
  EXPECT_EQ(ToHex(Bytes{0x00, 0x0f, 0xf0, 0xff}), "000ff0ff");
}

}  // namespace
