// Base64: RFC 4648 vectors, round trips, and the strict decoder's refusals.
#include "Platform/Crypto/Base64.h"

#include <gtest/gtest.h>

#include "CryptoTestBytes.h"

namespace {

using Platform::Crypto::Base64Decode;
using Platform::Crypto::Base64Encode;
using Platform::Crypto::Bytes;
using Platform::Crypto::ToBytes;

// Checks the encoder and decoder against fixed pairs, against each other, and with text the
// decoder must refuse. The decoder returns an optional and can fill in an error text, so the tests
// tell a refusal from a valid empty result.
TEST(CryptoBase64, EncodesRfc4648Vectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64Encode(ToBytes(plain)), encoded) << plain;
    EXPECT_EQ(Base64Decode(encoded), ToBytes(plain)) << encoded;
  }
}

TEST(CryptoBase64, UsesTheStandardAlphabetWithoutLineBreaks) {
  // 0xfb 0xff splits into the six-bit values 62, 63 and 60, which are '+', '/' and '8'.
  EXPECT_EQ(Base64Encode(CryptoTest::FromHex("fbff")), "+/8=");
  const std::string longText = Base64Encode(CryptoTest::Repeat(0xAB, 300));
  EXPECT_EQ(longText.size(), 400u);
  EXPECT_EQ(longText.find('\n'), std::string::npos);
}

TEST(CryptoBase64, RoundTripsEveryLengthAndByteValue) {
  for (std::size_t length = 0; length <= 260; ++length) {
    const Bytes bytes = CryptoTest::Counting(length);
    const std::string text = Base64Encode(bytes);
    // Each started group of 3 bytes gives 4 characters: length 4 gives (4 + 2) / 3 * 4 = 8.
    EXPECT_EQ(text.size(), (length + 2) / 3 * 4);
    EXPECT_EQ(Base64Decode(text), bytes) << length;
  }
}

TEST(CryptoBase64, RefusesMalformedTextWithAReason) {
  // The expected reasons also fix the order of the checks: the 5 characters of "Zm9v\n" fail on
  // length before the line break is looked at, while the 12 characters with "\r\n" get as far as
  // the character check.
  const std::pair<const char*, const char*> cases[] = {
      {"Zg", "multiple of 4"},          // missing padding
      {"Zm9vY", "multiple of 4"},
      {"Zg===", "multiple of 4"},
      {"Zg=a", "misplaced"},            // data after padding
      {"Z===", "misplaced"},            // three padding characters
      {"====", "misplaced"},
      {"Zm=v", "misplaced"},
      {"Zm9v\n", "multiple of 4"},
      {"Zm9v Zm9v", "multiple of 4"},
      {"Zm9 ", "invalid Base64 character 0x20"},
      {"Zm9vZg\r\nZm8=", "invalid Base64 character 0x0D"},
      {"Zm-v", "invalid Base64 character"},  // URL-safe alphabet is not ours
      {"Zm_v", "invalid Base64 character"},
      {"Zm9\xC3", "invalid Base64 character 0xC3"},
      {"Zh==", "non-zero bits"},         // 'h' leaves bits past the single byte
      {"Zm9=", "non-zero bits"},
  };
  for (const auto& [text, reason] : cases) {
    std::string error;
    EXPECT_FALSE(Base64Decode(text, &error).has_value()) << text;
    EXPECT_NE(error.find(reason), std::string::npos) << text << " gave: " << error;
  }
}

TEST(CryptoBase64, EmbeddedNulIsAnInvalidCharacter) {
  using namespace std::string_view_literals;
  // The sv suffix keeps all 4 characters; a plain C string would end at the NUL and fail on its
  // length instead.
  EXPECT_FALSE(Base64Decode("Zm\0v"sv).has_value());
}

TEST(CryptoBase64, EmptyTextIsNoBytes) {
  const auto decoded = Base64Decode("");
  ASSERT_TRUE(decoded.has_value());
  EXPECT_TRUE(decoded->empty());
}

}  // namespace
