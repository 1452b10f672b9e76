// The SDK's settings assets and its leveled logger, which reads its level from the SDK settings asset.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Quarn/AdDebugger.h"
#include "Quarn/Debugger.h"
#include "Quarn/QuarnSetting.h"
#include "QuarnTest.h"

namespace SettingTests {

// Two settings classes with one bare name in different namespaces: both read the asset "Tuning".
struct Tuning : Quarn::ScriptableSetting<Tuning> {
  // The default of 1 is a value none of the tests below write, so an expected speed of 2 to 6 can
  // only come from the asset.
  int speed = 1;
  std::string label = "none";
};
namespace Other {
struct Tuning : Quarn::ScriptableSetting<Tuning> {
  int speed = 0;
};
}  // namespace Other

}  // namespace SettingTests

// Both classes register the bare name "Tuning" and differ only in the namespace text, which lets a
// test below show that the resource lookup ignores the namespace.
TOLPA_TYPE_NAME(SettingTests::Tuning, "Quarn.Tests", "Tuning");
TOLPA_TYPE_NAME(SettingTests::Other::Tuning, "Quarn.Tests.Other", "Tuning");

template <>
struct Platform::Json::Schema<SettingTests::Tuning> {
  // Only the keys listed here are read into the object. The first "Tuning" asset below also
  // carries "_source", and that test expects an empty log, so an unlisted key passes without a
  // complaint.
  static constexpr auto members =
      std::make_tuple(Field("speed", &SettingTests::Tuning::speed), Field("label", &SettingTests::Tuning::label));
};
template <>
struct Platform::Json::Schema<SettingTests::Other::Tuning> {
  static constexpr auto members = std::make_tuple(Field("speed", &SettingTests::Other::Tuning::speed));
};

namespace {

using Platform::LogKind;
using Quarn::Debugger;
using SettingTests::Tuning;

class SettingsTest : public QuarnTests::QuarnTest {};

TEST_F(SettingsTest, AMissingAssetIsNoneAndLoggedAtEveryAccess) {
  // A failed lookup is not remembered: each access looks again and logs again, so three accesses
  // give exactly three equal lines.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Quarn::QuarnSetting::Instance(), nullptr);
  EXPECT_EQ(log.Messages(LogKind::Info), std::vector<std::string>(3, "Failed to get instance of QuarnSetting"));
  EXPECT_FALSE(Quarn::QuarnSetting::IsExist());
}

TEST_F(SettingsTest, TheShippedSdkSettingsLogAtInfo) {
  // The root has to move before the first access, because an asset once found stays in its slot
  // and a later root would not be consulted.
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  ASSERT_NE(Quarn::QuarnSetting::Instance(), nullptr);
  EXPECT_EQ(Quarn::QuarnSetting::Instance()->LogLevel(), Quarn::ELogLevel::Info);
}

TEST_F(SettingsTest, TheAssetIsReadOnceAndSharedForTheRun) {
  WriteSetting("Tuning", R"({"_source": "test", "speed": 4, "label": "fast"})");
  Tuning* first = Tuning::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->speed, 4);
  EXPECT_EQ(first->label, "fast");
  // The file now says 9, but the filled slot is returned without another read, so the pointer and
  // the 4 both stay.
  WriteSetting("Tuning", R"({"speed": 9})");
  EXPECT_EQ(Tuning::Instance(), first);
  EXPECT_EQ(first->speed, 4);
  EXPECT_EQ(log.Total(), 0);
}

TEST_F(SettingsTest, IsExistLoadsWithoutFillingTheSlot) {
  WriteSetting("Tuning", R"({"speed": 2})");
  EXPECT_TRUE(Tuning::IsExist());
  WriteSetting("Tuning", R"({"speed": 3})");
  EXPECT_EQ(Tuning::Instance()->speed, 3);  // the slot was still empty
}

TEST_F(SettingsTest, AnAssetThatAppearsLaterIsFoundAtTheNextAccess) {
  EXPECT_EQ(Tuning::Instance(), nullptr);
  WriteSetting("Tuning", R"({"speed": 5})");
  ASSERT_NE(Tuning::Instance(), nullptr);
  EXPECT_EQ(Tuning::Instance()->speed, 5);
}

TEST_F(SettingsTest, AnUnreadableAssetIsLoggedAndCountsAsMissing) {
  // The field is an int, so the text cannot be converted. One access then logs twice: the error
  // for the bad content and the usual line for a missing instance.
  WriteSetting("Tuning", R"({"speed": "fast"})");
  EXPECT_EQ(Tuning::Instance(), nullptr);
  EXPECT_TRUE(log.Has(LogKind::Error, "Settings asset Tuning is unreadable"));
  EXPECT_TRUE(log.Has(LogKind::Info, "Failed to get instance of Tuning"));
}

TEST_F(SettingsTest, TheResourceNameNeverCarriesTheNamespace) {
  WriteSetting("Tuning", R"({"speed": 6})");
  EXPECT_EQ(Tuning::Instance()->speed, 6);
  // Each class has a slot of its own, so the second one reads the same file for itself. Its
  // default is 0, so the 6 must come from the asset.
  EXPECT_EQ(SettingTests::Other::Tuning::Instance()->speed, 6);
}

class DebuggerTest : public QuarnTests::QuarnTest {};

TEST_F(DebuggerTest, WarningLevelAdmitsErrorsAndWarningsOnly) {
  SetLogLevel(1);
  Debugger::LogInfo("x", "Ads");
  Debugger::LogSilly("x", "Ads");
  EXPECT_EQ(log.Total(), 0);
  Debugger::LogWarning("x", "Ads");
  Debugger::LogError("x");
  ASSERT_EQ(log.Total(), 2);
  EXPECT_EQ(log.Lines()[0].kind, LogKind::Warning);
  EXPECT_EQ(log.Lines()[0].message, "[Ads] x");
  EXPECT_EQ(log.Lines()[1].kind, LogKind::Error);
  // Without a tag argument the message stays bare; the warning above shows the "[Ads] " prefix
  // that a tag adds.
  EXPECT_EQ(log.Lines()[1].message, "x");
}

TEST_F(DebuggerTest, WithoutTheSettingsAssetTheLevelIsInfo) {
  Debugger::LogInfo("shown");
  Debugger::LogSilly("hidden");
  // Comparing the whole list also shows that the logger's own failed search for the settings asset
  // leaves no informational line behind.
  EXPECT_EQ(log.Messages(LogKind::Info), std::vector<std::string>{"shown"});
}

TEST_F(DebuggerTest, EachLevelAdmitsItsOwnAndTheLowerOnes) {
  struct Case {
    int level;
    int expectedLines;
  };
  // Level n admits n + 1 of the four calls: 0 lets only the error through, and 3 also the detail
  // line.
  for (const Case& c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}}) {
    SCOPED_TRACE(c.level);
    Platform::StaticState::ResetAll();  // the asset is cached for the run
    // The order matters: reset the cached asset, set the root, write the level, then clear the log
    // so that each case counts from zero.
    Platform::Resources::SetRoot(assets.Path());
    SetLogLevel(c.level);
    log.Clear();
    Debugger::LogError("e");
    Debugger::LogWarning("w");
    Debugger::LogInfo("i");
    Debugger::LogSilly("s");
    EXPECT_EQ(log.Total(), c.expectedLines);
  }
}

TEST_F(DebuggerTest, DetailLinesAreInformationalAndAnEmptyTagKeepsTheBrackets) {
  SetLogLevel(3);
  Debugger::LogSilly("deep", "");
  ASSERT_EQ(log.Total(), 1);
  EXPECT_EQ(log.Lines()[0].kind, LogKind::Info);
  EXPECT_EQ(log.Lines()[0].message, "[] deep");
}

TEST_F(DebuggerTest, TheAdLoggerTagsEveryLineAndKeepsOnlyErrorsInOrdinaryBuilds) {
  // Level 3 admits every kind, so lines missing below are held back by the build and not by the
  // level.
  SetLogLevel(3);
  Quarn::AdDebugger::Log("loaded");
  Quarn::AdDebugger::LogWarning("slow");
  Quarn::AdDebugger::LogSilly("detail");
  Quarn::AdDebugger::LogError("failed");
#if defined(QUARN_DEBUG) && QUARN_DEBUG
  EXPECT_EQ(log.Total(), 4);
  EXPECT_TRUE(log.Has(LogKind::Warning, "[Ads] slow"));
#else
  EXPECT_EQ(log.Total(), 1);
#endif
  EXPECT_EQ(log.Messages(LogKind::Error), std::vector<std::string>{"[Ads] failed"});
}

}  // namespace
