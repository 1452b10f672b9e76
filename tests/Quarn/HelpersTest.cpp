// The SDK's string helpers and the build's platform.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/AdTypes.h"
#include "Quarn/StringExtension.h"
#include "Quarn/Utility.h"
#include "QuarnTest.h"

namespace {

using Quarn::StringExtension;

// The input also serves as the message of a failing check, so a broken row can be told from the
// others.
struct TextCase {
  std::string input;
  std::string expected;
};

// An underscore goes before each capital except one at the start, and capitals are lowered. Runs
// are not grouped, so "ABTest" gives a_b_test, not ab_test. A digit does not split: in
// "level2Start" the break comes from the S.
TEST(StringExtensionTest, PascalCaseToSnakeCase) {
  for (const auto& c : std::vector<TextCase>{{"ABTest", "a_b_test"},
                                             {"", ""},
                                             {"MediationBidfloorSuper", "mediation_bidfloor_super"},
                                             {"X", "x"},
                                             {"already_snake", "already_snake"},
                                             {"Info", "info"},
                                             {"level2Start", "level2_start"},
                                             {"ÄpfelBaum", "äpfel_baum"}}) {
    EXPECT_EQ(StringExtension::PascalCaseToSnakeCase(c.input), c.expected) << c.input;
  }
}

// "Ö" takes two bytes in UTF-8, so the split and the lowering must work on whole characters. A
// leading capital such as "Σ" is lowered without an underscore before it.
TEST(StringExtensionTest, PascalCaseToSnakeCaseOptimizedAlsoSplitsAtCapitalsOfOtherScripts) {
  for (const auto& c : std::vector<TextCase>{{"ABTest", "a_b_test"},
                                             {"", ""},
                                             {"MediationBidfloorSuper", "mediation_bidfloor_super"},
                                             {"ÄpfelÖl", "äpfel_öl"},
                                             {"Σοφίαlife", "σοφίαlife"}}) {
    EXPECT_EQ(StringExtension::PascalCaseToSnakeCaseOptimized(c.input), c.expected) << c.input;
  }
}

// The first letter is raised and each later capital gets a space before it, so "PlayerHUD" comes
// apart into single letters.
TEST(StringExtensionTest, CamelCaseToWords) {
  for (const auto& c : std::vector<TextCase>{{"adMediationDebugger", "Ad Mediation Debugger"},
                                             {"PlayerHUD", "Player H U D"},
                                             {"", ""},
                                             {"a", "A"},
                                             {"gameServer", "Game Server"},
                                             {"éclairÉtoile", "Éclair Étoile"}}) {
    EXPECT_EQ(StringExtension::CamelCaseToWords(c.input), c.expected) << c.input;
  }
}

TEST(StringExtensionTest, InvalidUtf8BytesAreCopiedThrough) {
  // The literals are split because B is a hex digit and would otherwise be taken into the \xff
  // escape. In the expected text the space ends the escape.
  EXPECT_EQ(StringExtension::CamelCaseToWords("a\xff" "B"), "A\xff B");
  // \xc3 announces a two-byte character, but A cannot continue it. The byte is copied alone and A
  // is still seen as a capital, hence the underscore.
  EXPECT_EQ(StringExtension::PascalCaseToSnakeCase("\xc3" "A"), "\xc3_a");
}

TEST(StringExtensionTest, EnumToSnakeCaseUsesTheEnumeratorName) {
  using Quarn::EAdProvider;
  // The last row casts a number that has no enumerator name; the result is then the number in
  // decimal instead of a failure.
  const std::vector<std::pair<EAdProvider, std::string>> cases = {
      {EAdProvider::Default, "default"},
      {EAdProvider::MediationDefault, "mediation_default"},
      {EAdProvider::MediationBidfloor, "mediation_bidfloor"},
      {EAdProvider::Direct, "direct"},
      {EAdProvider::MediationBidfloorSuper, "mediation_bidfloor_super"},
      {static_cast<EAdProvider>(9), "9"}};
  for (const auto& [value, expected] : cases) EXPECT_EQ(StringExtension::EnumToSnakeCase(value), expected);
}

class UtilityTest : public QuarnTests::QuarnTest {};

TEST_F(UtilityTest, ThePlatformComesFromTheDeviceSettings) {
  EXPECT_EQ(Quarn::Utility::Platform(), Quarn::EPlatform::Android);  // no asset
  struct Case {
    const char* json;
    Quarn::EPlatform expected;
  };
  for (const Case& c : {Case{R"({"platform": "Ios"})", Quarn::EPlatform::Ios},
                        Case{R"({"platform": "Windows", "other": 1})", Quarn::EPlatform::Windows},
                        Case{R"({"_source": "no platform"})", Quarn::EPlatform::Android}}) {
    // Each pass overwrites the same file, and the answers change with it, so Platform() must not
    // hold on to the result of its first call.
    WriteSetting("DeviceSettings", c.json);
    EXPECT_EQ(Quarn::Utility::Platform(), c.expected) << c.json;
  }
  // Checked before the unknown name is written: a missing asset and a missing member both fall
  // back to Android silently, while a name that is not recognised also logs a warning.
  EXPECT_EQ(log.Total(), 0);
  WriteSetting("DeviceSettings", R"({"platform": "Symbian"})");
  EXPECT_EQ(Quarn::Utility::Platform(), Quarn::EPlatform::Android);
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "unknown platform"));
}

TEST_F(UtilityTest, TheShippedDeviceSettingsSayAndroid) {
  // Replaces the temporary folder chosen in SetUp with the project's own assets. The next test's
  // SetUp points the root at its own folder again.
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  EXPECT_EQ(Quarn::Utility::Platform(), Quarn::EPlatform::Android);
  EXPECT_EQ(log.Total(), 0);
}

}  // namespace
