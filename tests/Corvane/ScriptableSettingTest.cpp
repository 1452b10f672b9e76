// The framework's settings assets: loaded once by bare class name, a hard failure while missing.
#include <filesystem>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Corvane/CorvaneModule.h"
#include "Corvane/Runtime/Data/QuickAccessDatabase.h"
#include "Corvane/Runtime/Data/ScriptableSetting.h"
#include "EngineTest.h"
#include "Platform/Reflection/TypeRegistry.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"

namespace SettingTests {
// Checks how a settings class finds its asset, using a fixture that points the resource root at a
// temporary folder, where each test writes JSON files named after the class. The first access
// loads the file through the class's JSON schema, and later accesses share that one object. With
// no usable file an access throws, and the message carries the namespace and name registered for
// the type, not the C++ ones. An asset therefore has to be written before the access that should
// succeed.
struct AudioSettings : Corvane::Runtime::Data::ScriptableSetting<AudioSettings> {
  float musicVolume = 1;
  bool muted = false;
};
}  // namespace SettingTests

TOLPA_TYPE_NAME(SettingTests::AudioSettings, "Corvane.Tests", "AudioSettings");

template <>
struct Platform::Json::Schema<SettingTests::AudioSettings> {
  static constexpr auto members = std::make_tuple(Field("musicVolume", &SettingTests::AudioSettings::musicVolume),
                                                  Field("muted", &SettingTests::AudioSettings::muted));
};

namespace {

using Corvane::Runtime::Data::QuickAccessDatabase;
using SettingTests::AudioSettings;

class FrameworkSettingTest : public TestSupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    std::filesystem::create_directories(assets / "settings");
    Platform::Resources::SetRoot(assets.Path());
  }
  void Write(const std::string& name, std::string_view json) {
    StorageTests::WriteBytes(assets / "settings" / (name + ".json"), json);
  }
  // Takes a plain function pointer, so the lambdas passed in can't capture anything. A quiet
  // access returns "no failure", which lets a caller compare one string for both outcomes.
  static std::string FailureOf(void (*access)()) {
    try {
      access();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "no failure";
  }
  StorageTests::TempFolder assets;
};

TEST_F(FrameworkSettingTest, AMissingAssetFailsAtEveryAccessNamingTheFullName) {
  // The second pass shows that a failed access leaves nothing behind that would let the next one
  // succeed.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(FailureOf([] { QuickAccessDatabase::Instance(); }),
              "Scriptable setting for Corvane.Runtime.Data.QuickAccessDatabase must be create before use!");
  }
  EXPECT_FALSE(QuickAccessDatabase::IsExist());
}

TEST_F(FrameworkSettingTest, AnAssetThatAppearsLaterIsLoadedThenShared) {
  EXPECT_NE(FailureOf([] { AudioSettings::Instance(); }), "no failure");
  // "_source" has no field in the schema, so the load must tolerate keys it doesn't know.
  Write("AudioSettings", R"({"_source": "test", "musicVolume": 0.5, "muted": true})");
  EXPECT_TRUE(AudioSettings::IsExist());
  AudioSettings& settings = AudioSettings::Instance();
  EXPECT_EQ(settings.musicVolume, 0.5f);
  EXPECT_TRUE(settings.muted);
  // The file now says 0.1, yet the same object with 0.5 must come back: a loaded asset isn't read
  // again.
  Write("AudioSettings", R"({"musicVolume": 0.1})");
  EXPECT_EQ(&AudioSettings::Instance(), &settings);
  EXPECT_EQ(settings.musicVolume, 0.5f);
}

TEST_F(FrameworkSettingTest, AnEmptySettingsClassReadsAnyObject) {
  Write("QuickAccessDatabase", R"({"_source": "test"})");
  EXPECT_NO_THROW(QuickAccessDatabase::Instance());
}

TEST_F(FrameworkSettingTest, AnUnreadableAssetIsLoggedAndFailsAsMissing) {
  // A string where the schema has a bool makes the whole asset unreadable, so the caller sees the
  // same exception as for a missing file and only the log tells the two apart.
  Write("AudioSettings", R"({"muted": "yes"})");
  EXPECT_EQ(FailureOf([] { AudioSettings::Instance(); }),
            "Scriptable setting for Corvane.Tests.AudioSettings must be create before use!");
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "Settings asset AudioSettings is unreadable"));
}

TEST_F(FrameworkSettingTest, TheModuleRegistersItsTypes) {
  Corvane::RegisterCorvaneTypes();
  const auto* info = Platform::Reflection::TypeRegistry::FindByFullName("Corvane.Runtime.Data.QuickAccessDatabase");
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(info->IsCreatable());
}

}  // namespace
