// The token store: its older form's known answers, the authenticated form's round trip, tamper checks and
// the move of older entries to the new form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Platform/Crypto/Crypto.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/GameServer/SecurePrefs.h"
#include "Quarn/QuarnTest.h"

namespace {

using Quarn::GameServer::SecurePrefs;
using Platform::LogKind;

// The setting's own lengths are part of the contract: 64 hex digits and 24 characters. Any other
// length disables the store, as a later test shows.
constexpr const char* KEYS = R"({"keyMaterial": "9982185511767f551b3cc8539a05cf313f3c7ee6581382b3ec6c85c81c3bc447",
  "legacyKey": "WglBUeiwYadGVvbnz0qX1cBI", "legacyIV": "TcRHK6jVMK1p8m8U"})";

class SecurePrefsTest : public QuarnTests::QuarnTest {
 protected:
  void SetUp() override {
    QuarnTest::SetUp();
    // Written before the first use of SecurePrefs, which takes its keys from this setting.
    WriteSetting("SecurePrefsSetting", KEYS);
  }
  // The plain store beneath SecurePrefs, for planting entries and for looking at what was really
  // written.
  Platform::IPrefsStore& Store() { return Platform::Prefs::Store(); }
};

// Made with the openssl command (aes-192-cbc, the setting's key and IV, no salt), not with our code.
TEST_F(SecurePrefsTest, OlderEntriesReadAsTheirKnownAnswers) {
  struct Vector {
    const char* plain;
    const char* stored;
  };
  // The plain texts cover the padding: the empty one still fills a block, and the one of exactly
  // 16 bytes needs a second block, so its stored form is twice as long before Base64. The last has
  // characters of more than one byte.
  for (const Vector& v : {Vector{"", "CXUmwsESBNfXvnhhw0VK2g=="}, Vector{"token", "BSCSdNYvoAQHXN3v4mJLaA=="},
                          Vector{"0123456789abcdef", "R3Iwdw6EmY8AnxxAcT/CsKLW/BzGVnUu7Wr0VksrXIY="},
                          Vector{"ключ-токен é", "VfRelsyVU+oxHQsI7qNAUG66JLRRY41gMx3x9I0PZvc="}}) {
    Store().SetString("legacy", v.stored);
    EXPECT_EQ(SecurePrefs::GetString("legacy", "default"), v.plain) << v.stored;
    // Read once, it is kept in the authenticated form and reads the same.
    const std::string rewritten = Store().GetString("legacy");
    // Searching backwards from position 0 can match at the very start and nowhere else, so this
    // checks the prefix.
    EXPECT_EQ(rewritten.rfind("v2:", 0), 0u) << rewritten;
    // This second read takes the authenticated path, as the entry now has the new prefix.
    EXPECT_EQ(SecurePrefs::GetString("legacy", "default"), v.plain);
  }
  EXPECT_EQ(log.Count(LogKind::Error), 0);
}

TEST_F(SecurePrefsTest, RoundTripWithAFreshIvEachWrite) {
  // The values cover an empty text, one shorter than a block, one over several blocks, and bytes
  // outside plain ASCII.
  for (const std::string& value : {std::string(), std::string("access-token"), std::string(100, 'x'), std::string("é\x01")}) {
    SecurePrefs::SetString("k", value);
    const std::string first = Store().GetString("k");
    SecurePrefs::SetString("k", value);
    const std::string second = Store().GetString("k");
    EXPECT_NE(first, second) << "two writes of one value differ";
    EXPECT_EQ(first.rfind("v2:", 0), 0u);
    // An empty string would be found in any text, so a byte that Base64 cannot contain stands in
    // for it.
    EXPECT_EQ(first.find(value.empty() ? "\x02" : value), std::string::npos) << "never in the clear";
    // "v2:" + Base64 of IV (16), cipher (16 × (n / 16 + 1)) and tag (32).
    const std::size_t raw = 16 + 16 * (value.size() / 16 + 1) + 32;
    // For the empty value, raw is 16 + 16 + 32 = 64 bytes, and the entry has 3 + 4 × 22 = 91
    // characters. For 100 bytes it is 16 + 112 + 32 = 160, and 3 + 4 × 54 = 219.
    EXPECT_EQ(first.size(), 3 + 4 * ((raw + 2) / 3));
    EXPECT_EQ(SecurePrefs::GetString("k", "default"), value);
  }
  EXPECT_EQ(SecurePrefs::GetString("never-written", "default"), "default");
  EXPECT_EQ(log.Total(), 0) << "a missing entry reads as the default silently";
}

TEST_F(SecurePrefsTest, AnyFlippedByteReadsAsTheDefaultWithTheErrorLine) {
  SecurePrefs::SetString("token", "secret-value");
  const std::string stored = Store().GetString("token");
  const auto raw = Platform::Crypto::Base64Decode(stored.substr(3));
  ASSERT_TRUE(raw.has_value());
  // The 12-byte value gives 64 raw bytes, so the flips go through the IV, the cipher and the tag.
  // Encoding again after each flip keeps the Base64 valid, so it is the tag check that has to
  // refuse the entry.
  for (std::size_t i = 0; i < raw->size(); ++i) {
    auto flipped = *raw;
    flipped[i] ^= 0x01;
    Store().SetString("token", "v2:" + Platform::Crypto::Base64Encode(flipped));
    // Clears the lines of the previous round, which would otherwise satisfy the checks below.
    log.Clear();
    EXPECT_EQ(SecurePrefs::GetString("token", "default"), "default") << "byte " << i;
    EXPECT_TRUE(log.Has(LogKind::Error, "Error decrypting player pref token: ")) << "byte " << i;
    EXPECT_TRUE(log.Has(LogKind::Error, ". Returning default value.")) << "byte " << i;
    EXPECT_EQ(Store().GetString("token"), "v2:" + Platform::Crypto::Base64Encode(flipped)) << "the bad entry stays";
  }
  // In turn: no prefix and no Base64, a prefix with nothing after it, three bytes where an IV and
  // a tag are needed, and an older entry without its closing padding.
  for (const char* bad : {"plain text", "v2:", "v2:AAAA", "CXUmwsESBNfXvnhhw0VK2g"}) {
    Store().SetString("token", bad);
    log.Clear();
    EXPECT_EQ(SecurePrefs::GetString("token", "default"), "default") << bad;
    EXPECT_TRUE(log.Has(LogKind::Error, "Error decrypting player pref token: ")) << bad;
  }
  for (const auto& line : log.Lines()) EXPECT_EQ(line.message.find("secret-value"), std::string::npos);
}

// One bad key is enough to disable the whole store: in the second case the key material is good,
// yet writes in the new form are refused as well.
TEST_F(SecurePrefsTest, WrongLengthKeySettingsDisableTheStore) {
  struct Case {
    const char* setting;
    const char* problem;
  };
  for (const Case& c : {Case{R"({"keyMaterial": "abcd", "legacyKey": "WglBUeiwYadGVvbnz0qX1cBI", "legacyIV": "TcRHK6jVMK1p8m8U"})",
                             "key material must be 64 hex digits"},
                        Case{R"({"keyMaterial": "9982185511767f551b3cc8539a05cf313f3c7ee6581382b3ec6c85c81c3bc447",
                                 "legacyKey": "short", "legacyIV": "TcRHK6jVMK1p8m8U"})",
                             "legacy key must be 24 characters"}}) {
    // The keys are held once read, so the static state is reset to have the changed setting read.
    // The resource root is set again before the setting is written.
    Platform::StaticState::ResetAll();
    Platform::Resources::SetRoot(assets.Path());
    WriteSetting("SecurePrefsSetting", c.setting);
    log.Clear();
    Store().SetString("token", "old");
    SecurePrefs::SetString("token", "new");
    // A refused write leaves the entry alone instead of storing the value in the clear or removing
    // it.
    EXPECT_EQ(Store().GetString("token"), "old") << "the entry keeps its former value";
    EXPECT_TRUE(log.Has(LogKind::Error, std::string("SecurePrefs is disabled: the ") + c.problem)) << c.problem;
    EXPECT_TRUE(log.Has(LogKind::Error, "Error encrypting player pref token: the store is disabled"));
    EXPECT_EQ(SecurePrefs::GetString("token", "default"), "default");
  }
}

TEST_F(SecurePrefsTest, KeyMaterialFromTheEnvironmentReplacesTheSettings) {
  SecurePrefs::SetString("token", "value");
  const std::string written = Store().GetString("token");
  // Drops the keys already in use, so that the next read picks them afresh, this time with the
  // environment variable set.
  Platform::StaticState::ResetAll();
  Platform::Resources::SetRoot(assets.Path());
  WriteSetting("SecurePrefsSetting", KEYS);
  Store().SetString("token", written);
  ::setenv("TOLPA_SECURE_PREFS_KEY_MATERIAL", "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff", 1);
  // Getting the default shows that the environment's key material was used, since the setting's
  // keys would have read the entry. As an EXPECT it does not end the test on failure, so the
  // variable, which belongs to the whole process, is still removed for later tests.
  EXPECT_EQ(SecurePrefs::GetString("token", "default"), "default") << "other keys cannot read it";
  ::unsetenv("TOLPA_SECURE_PREFS_KEY_MATERIAL");
}

}  // namespace
