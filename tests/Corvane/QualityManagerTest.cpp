// The quality manager on simulated devices: the Android and iOS rules, the stored choice, the name
// fallbacks, and the frame-rate downgrade on the stepped clock.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Corvane/Runtime/Utils/QualityManager.h"
#include "EngineTest.h"
#include "Engine/Core/Node.h"
#include "Engine/Render/QualitySettings.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/TempFolder.h"

namespace {

using Corvane::Runtime::Utils::PerformanceTier;
using Corvane::Runtime::Utils::QualityManager;
using Engine::QualitySettings;
using Platform::LogKind;

// Runs the quality manager against made-up devices and checks both the level it ends on and the
// log lines that explain the choice. Simulate sets the device, a test may then set preferences or
// quality levels, and Start adds a manager whose start-up runs inside that call. Rules gives a
// manager that has not started, for calling single rules with chosen numbers. The frame-rate tests
// start a manager and step a fixed frame length, so downgrade times can be computed. Device,
// preferences and levels are shared state that start-up reads, so they have to be set before it.
constexpr const char* KEY = QualityManager::USER_QUALITY_PREF_KEY;

class QualityManagerTest : public TestSupport::EngineTest {
 protected:
  // The default device rates High, which leaves the downgrade tests two levels to fall through. A
  // test that wants another device calls Simulate again before Start.
  void SetUp() override {
    EngineTest::SetUp();
    Simulate("Android", "Adreno 750", 8192, 8);
  }

  static void Simulate(std::string platform, std::string gpu, int ramMb, int cores, std::string model = "Pixel Test") {
    Platform::DeviceInfo device;
    device.platform = std::move(platform);
    device.graphicsDeviceName = std::move(gpu);
    device.systemMemoryMb = ramMb;
    device.processorCount = cores;
    device.deviceModel = std::move(model);
    device.simulated = true;
    Platform::Device::SetInfo(device);
  }
  // The node is active, so start-up has finished when this returns: tests read the level and the
  // log straight after it without stepping a frame.
  static QualityManager* Start() {
    return Engine::Node::Create("QualityManager")->AddComponent<QualityManager>();
  }
  // A manager whose rules can be called without a start-up of its own (its node never wakes).
  static QualityManager& Rules() {
    Engine::Node* node = Engine::Node::Create("Rules");
    // This has to come before AddComponent; on an active node the manager would start up, set a
    // level and write its own log lines.
    node->SetActive(false);
    return *node->AddComponent<QualityManager>();
  }
  static std::string Level() { return QualitySettings::Current().name; }
};

TEST_F(QualityManagerTest, AndroidRulesOnSimulatedDevices) {
  struct Case {
    const char* gpu;
    int ram;
    int cores;
    const char* level;
    const char* line;  // the decision line
  };
  // Many rows sit on either side of a threshold. For a High GPU, 2048 MB gives Low and 2049 gives
  // Medium, while High needs 6144 MB and more than 6 cores. For a Medium GPU the edge lies between
  // 4095 and 4096 MB. With an unknown GPU, 6144 MB gives High with 7 cores and Medium with 6, and
  // 4096 MB gives Medium with 5 cores and Low with 4.
  const Case cases[] = {
      // The keyword lists shadow one another: the high list's "adreno 7" rates an Adreno 735 High.
      {"Qualcomm Adreno 735", 8192, 8, "High", "Startup (Android): High Tier GPU (High) AND High RAM/CPU. Setting HIGH."},
      {"Adreno 618", 4096, 8, "Medium", "Startup (Android): Medium Tier GPU (Medium) and adequate RAM. Setting MEDIUM."},
      {"Adreno 618", 4095, 8, "Low", "Startup (Android): Medium Tier GPU (Medium) but lower RAM. Setting LOW."},
      {"Adreno 610", 8192, 8, "Low", "Startup (Android): Low Tier GPU (Low) fallback case. Setting LOW."},
      {"Mali-G52 MC2", 8192, 4, "Low", "Startup (Android): Low Tier GPU (Low) AND Low Core (4). Setting LOW."},
      {"PowerVR Rogue GE8320", 3072, 8, "Low", "Startup (Android): Low Tier GPU (Low) AND Mid/Low RAM (3072MB). Setting LOW."},
      // RAM and core edges.
      {"Mali-G710", 2048, 8, "Low", "Startup (Android): Low RAM (2048MB). Setting LOW."},
      {"Mali-G710", 2049, 8, "Medium", "High Tier GPU (High) but RAM/CPU below High thresholds. Setting MEDIUM."},
      {"Mali-G710", 6144, 8, "High", "High Tier GPU (High) AND High RAM/CPU. Setting HIGH."},
      {"Mali-G710", 6144, 6, "Medium", "High Tier GPU (High) but RAM/CPU below High thresholds. Setting MEDIUM."},
      {"Mali-G710", 6143, 7, "Medium", "High Tier GPU (High) but RAM/CPU below High thresholds. Setting MEDIUM."},
      // A vendor mark between the word and the number matches no keyword.
      {"Adreno (TM) 740", 6144, 7, "High", "Startup (Android Fallback): Unknown GPU, High RAM (6144MB) & CPU (7). Setting HIGH."},
      {"", 4096, 5, "Medium", "Startup (Android Fallback): Unknown GPU, Medium RAM (4096MB) & CPU (5). Setting MEDIUM."},
      {"llvmpipe", 4096, 4, "Low", "Startup (Android Fallback): Unknown GPU, Low RAM (4096MB) or CPU (4). Setting LOW."},
      {"llvmpipe", 6144, 6, "Medium", "Unknown GPU, Medium RAM (6144MB) & CPU (6). Setting MEDIUM."},
      {"llvmpipe", 2048, 16, "Low", "Unknown GPU, Low RAM (2048MB) or CPU (16). Setting LOW."},
  };
  QualityManager& rules = Rules();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gpu) + " " + std::to_string(c.ram) + " MB " + std::to_string(c.cores) + " cores");
    log.Clear();
    EXPECT_EQ(rules.DetermineAndroidQuality(c.ram, c.cores, c.gpu), c.level);
    // The log check accepts part of a message: these lines leave out the prefix, and some leave
    // out the start of the sentence.
    EXPECT_TRUE(log.Has(LogKind::Info, c.line));
  }
  EXPECT_EQ(rules.AndroidGpuTier("Adreno 735"), PerformanceTier::High);
  EXPECT_EQ(rules.AndroidGpuTier("ADRENO 618"), PerformanceTier::Medium);
  log.Clear();
  EXPECT_EQ(rules.AndroidGpuTier("Adreno (TM) 740"), PerformanceTier::Unknown);
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Android GPU Tier unknown: 'Adreno (TM) 740'"));
  rules.DetermineAndroidQuality(4096, 5, "");
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] RAM: 4096MB, CPU: 5, GPU: Unknown GPU, Tier: Unknown"));
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Startup (Android): GPU Tier Unknown. Enhanced Fallback check..."));
}

TEST_F(QualityManagerTest, IosRulesOnSimulatedDevices) {
  struct Case {
    const char* gpu;
    const char* model;
    int ram;
    const char* level;
    const char* line;
  };
  // A recognised chip decides alone: the M2 is High with 2048 MB and the A10 stays Low with 8192
  // MB. Memory counts only for an unknown tier, where 3071 MB gives Low, 3072 MB Medium and 4096
  // MB High.
  const Case cases[] = {
      {"Apple A15 GPU", "iPhone14,5", 4096, "High", "Startup (iOS): High Tier detected (High). Setting HIGH."},
      {"Apple M2 GPU", "iPad14,3", 2048, "High", "Startup (iOS): High Tier detected (High). Setting HIGH."},
      {"Apple A13 GPU", "iPhone12,1", 4096, "Medium", "Startup (iOS): Medium Tier detected (Medium). Setting MEDIUM."},
      {"Apple A10 GPU", "iPhone9,3", 8192, "Low", "Startup (iOS): Low Tier detected (Low). Setting LOW."},
      {"", "iPad A12 Test", 1024, "Medium", "Startup (iOS): Medium Tier detected (Medium). Setting MEDIUM."},  // the model
      {"Apple A7 GPU", "iPhone6,1", 3072, "Medium", "Startup (iOS Fallback): Unknown Tier, Medium RAM (3072MB). Setting MEDIUM."},
      {"Apple A7 GPU", "iPhone6,1", 3071, "Low", "Startup (iOS Fallback): Unknown Tier, Low RAM (3071MB). Setting LOW."},
      {"", "", 4096, "High", "Startup (iOS Fallback): Unknown Tier, High RAM (4096MB). Setting HIGH."},
  };
  QualityManager& rules = Rules();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.gpu) + " / " + c.model + " " + std::to_string(c.ram) + " MB");
    log.Clear();
    EXPECT_EQ(rules.DetermineIosQuality(c.ram, c.gpu, c.model), c.level);
    EXPECT_TRUE(log.Has(LogKind::Info, c.line));
  }
  log.Clear();
  rules.DetermineIosQuality(2048, "", "");
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Model: Unknown Model, RAM: 2048MB, GPU: Unknown GPU, Tier: Unknown"));
  EXPECT_FALSE(log.Has(LogKind::Info, "iOS Perf Tier unknown"));  // nothing to match at all
  rules.DetermineIosQuality(2048, "Apple A7 GPU", "");
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] iOS Perf Tier unknown: 'Apple A7 GPU'"));
}

TEST_F(QualityManagerTest, StartUpAppliesThePlatformsRuleAndStaysAutomatic) {
  // 6144 MB is enough for High but 6 cores are not, so a High GPU lands on Medium here and the
  // level visibly moves from 2 to 1.
  Simulate("Android", "Mali-G710", 6144, 6);
  QualityManager* manager = Start();
  EXPECT_EQ(QualityManager::Instance(), manager);
  EXPECT_EQ(Level(), "Medium");
  EXPECT_FALSE(manager->IsManualSettingActive());
  EXPECT_TRUE(manager->InitialSetupComplete());
  EXPECT_EQ(manager->LowestQualityIndex(), 0);
  // The downgrade timer begins at the full cooldown, so the first drop does not wait for a
  // cooldown that no downgrade started.
  EXPECT_FLOAT_EQ(manager->TimeSinceLastDowngrade(), manager->fpsCheckCooldown);
  for (const char* line : {"[QualityManager] Cached lowest quality level index: 0 ('Low')",
                           "[QualityManager] No valid manual user quality preference found. Using automatic detection.",
                           "[QualityManager] --- Android Hardware (Startup Analysis) ---",
                           "[QualityManager] RAM: 6144MB, CPU: 6, GPU: Mali-G710, Tier: High",
                           "[QualityManager] Quality Manager (Android Startup Detection): Set quality from 'High' (2) to 'Medium' (1).",
                           "[QualityManager] --- System Info ---", "[QualityManager] Platform: Android",
                           "[QualityManager] Device Model: Pixel Test", "[QualityManager] System Memory (RAM): 6144 MB",
                           "[QualityManager] Graphics Multi-Threaded: False", "[QualityManager] --- End System Info ---"}) {
    EXPECT_TRUE(log.Has(LogKind::Info, line)) << line;
  }
  // Detection must leave no stored key, since the next start would read it as the player's own
  // choice.
  EXPECT_FALSE(Platform::Prefs::Store().HasKey(KEY));

  Simulate("Ios", "Apple A17 Pro GPU", 8192, 6);
  Start();
  EXPECT_EQ(Level(), "High");
  EXPECT_TRUE(log.Has(LogKind::Info, "Quality Manager (Ios Startup Detection): Set quality from 'Medium' (1) to 'High' (2)."));
}

TEST_F(QualityManagerTest, OtherPlatformsTakeTheFallbackAndRunNothingPerFrame) {
  Simulate("Windows", "Adreno 750", 1024, 2);
  // Starting from Low gives the fallback a change to make and to log.
  QualitySettings::SetQualityLevel(0);
  QualityManager* manager = Start();
  EXPECT_EQ(Level(), "High");
  EXPECT_FALSE(manager->Enabled());
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Not an Android or iOS device (Windows). Applying fallback quality 'High'."));
  EXPECT_TRUE(log.Has(LogKind::Info, "Quality Manager (Fallback (Windows)): Set quality from 'Low' (0) to 'High' (2)."));
  // 40 s at 20 FPS is past the 25 s after which a manager on a phone would have dropped a level;
  // the disabled one does nothing.
  StepSeconds(40, 1.0 / 20);
  EXPECT_EQ(Level(), "High");
  manager->ResetToAutomaticQuality();
  EXPECT_TRUE(log.Has(LogKind::Info, "Quality Manager (Fallback Reset (Windows)): Quality already set to 'High' (2). No change needed."));
}

TEST_F(QualityManagerTest, TheStoredChoiceWinsOverTheTierAndHoldsThroughLowFrameRates) {
  Simulate("Android", "Mali-G52", 2048, 4);  // a Low device
  // Start-up reads the preference, so it has to be stored first. Index 3 is Ultra, where this
  // device's own rule would give Low.
  Platform::Prefs::Store().SetInt(KEY, 3);
  QualityManager* manager = Start();
  EXPECT_EQ(Level(), "Ultra");
  EXPECT_TRUE(manager->IsManualSettingActive());
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Manual user quality preference found (Index: 3). Applying saved setting."));
  EXPECT_FALSE(log.Has(LogKind::Info, "Android Hardware"));
  // 20 FPS is far below the 50 FPS threshold, yet in manual mode the below-threshold timer stays
  // at zero.
  StepSeconds(60, 1.0 / 20);
  EXPECT_EQ(Level(), "Ultra");
  EXPECT_FLOAT_EQ(manager->TimeBelowFpsThreshold(), 0);
}

TEST_F(QualityManagerTest, ABadStoredIndexIsDeletedWithItsWarningAndTheDeviceRuleApplies) {
  // Four levels give valid indices 0 to 3, so 7 is refused. The manager warns, deletes the key and
  // then detects as if nothing had been stored.
  Platform::Prefs::Store().SetInt(KEY, 7);
  QualityManager* manager = Start();
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Attempted to apply invalid quality index: 7 (Reason: User Preference "
                                        "Startup). Quality levels might be missing or index is out of bounds [0..3]."));
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Failed to apply saved quality index 7. Quality levels might have "
                                        "changed. Resetting to automatic detection."));
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] User quality preference cleared. Automatic quality detection reactivated."));
  EXPECT_FALSE(Platform::Prefs::Store().HasKey(KEY));
  EXPECT_FALSE(manager->IsManualSettingActive());
  EXPECT_EQ(Level(), "High");  // the Adreno 750 device's own rule
  EXPECT_TRUE(log.Has(LogKind::Info, "Startup (Android): High Tier GPU (High) AND High RAM/CPU. Setting HIGH."));
}

TEST_F(QualityManagerTest, ThePlayersChoiceIsStoredAndTheResetDetectsAgain) {
  QualityManager* manager = Start();
  manager->SetUserQualityLevel(0);
  EXPECT_EQ(Level(), "Low");
  EXPECT_EQ(Platform::Prefs::Store().GetInt(KEY, -1), 0);
  EXPECT_TRUE(manager->IsManualSettingActive());
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] User quality preference saved (Index: 0). Automatic adjustments disabled."));

  // 4 is one past the last level. A refused choice must leave the stored 0 alone, so the player's
  // earlier choice survives.
  manager->SetUserQualityLevel(4);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Failed to apply user-selected quality index 4. It might be out of bounds for the "
                                        "defined quality levels. Setting was not changed or saved."));
  EXPECT_EQ(Platform::Prefs::Store().GetInt(KEY, -1), 0);

  // The reset deletes the key, leaves manual mode and runs the detection at once, so High is back
  // without a frame being stepped.
  manager->ResetToAutomaticQuality();
  EXPECT_FALSE(Platform::Prefs::Store().HasKey(KEY));
  EXPECT_FALSE(manager->IsManualSettingActive());
  EXPECT_EQ(Level(), "High");
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Running automatic quality detection immediately after reset..."));
  EXPECT_FLOAT_EQ(manager->TimeSinceStartup(), 0);
}

TEST_F(QualityManagerTest, MissingNamesFallBackToMediumLowAndLevelZero) {
  QualityManager& rules = Rules();
  // A missing name falls back to Medium, then to Low, then to index 0. Here Medium exists and the
  // search ends there.
  QualitySettings::SetLevels({{.name = "Low"}, {.name = "Medium"}});
  rules.SetQualityLevelByName("High", "Test", false);
  EXPECT_EQ(Level(), "Medium");
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Target quality name 'High' (Reason: Test) not found in Project "
                                        "Settings. Attempting fallbacks..."));
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Applying fallback quality: 'Medium' (1)"));

  QualitySettings::SetLevels({{.name = "low"}, {.name = "Fast"}});
  QualitySettings::SetQualityLevel(1);
  rules.SetQualityLevelByName("Ultra", "Test", false);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);  // "Low" found ignoring case
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Fallback quality name 'Medium' not found."));

  QualitySettings::SetLevels({{.name = "Potato"}, {.name = "Toaster"}});
  QualitySettings::SetQualityLevel(1);
  log.Clear();
  rules.SetQualityLevelByName("High", "Test", false);
  EXPECT_EQ(Level(), "Potato");
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Fallback quality name 'Low' not found."));
  EXPECT_TRUE(log.Has(LogKind::Warning, "[QualityManager] Defaulting to absolute lowest Quality Level 0 ('Potato')."));
  // Without a Low level, level 0 is the floor of the downgrades.
  EXPECT_EQ(Start()->LowestQualityIndex(), 0);
  EXPECT_TRUE(log.Has(LogKind::Warning, "Low quality name 'Low' not found in Quality Settings. Assuming index 0 ('Potato') "
                                        "is the absolute lowest setting for runtime downgrades."));

  QualitySettings::SetLevels({});
  log.Clear();
  rules.SetQualityLevelByName("High", "Test", false);
  EXPECT_TRUE(log.Has(LogKind::Error, "[QualityManager] No Quality Levels defined in Project Settings! Cannot set any quality level."));
  // With no levels there is no index to use as the floor, so start-up switches the frame-rate
  // check off.
  QualityManager* none = Start();
  EXPECT_FALSE(none->enableRuntimeFpsCheck);
  EXPECT_TRUE(log.Has(LogKind::Error, "Low quality name 'Low' not found AND no Quality Levels defined in Project Settings! "
                                      "Runtime FPS downgrade check disabled."));
  EXPECT_EQ(rules.FindQualityLevelIndexByName(""), -1);
}

TEST_F(QualityManagerTest, HeldAtThirtyFramesPerSecondItStepsDownAtTwentyFiveAndSixtyFiveSecondsToTheFloor) {
  QualityManager* manager = Start();
  ASSERT_EQ(Level(), "High");
  // The vector is declared before the connection so that it outlives it: the listener writes to it
  // by reference, and the connection is destroyed first.
  std::vector<std::pair<double, int>> changes;
  Engine::ScopedConnection watch = QualitySettings::Changed().Connect(
      [&](int level) { changes.emplace_back(Engine::Time::RealtimeSinceStartup(), level); });
  // Start-up wrote the system info block; with the log emptied, the check below can tell that a
  // drop does not write it again.
  log.Clear();
  StepSeconds(130, 1.0 / 30);
  ASSERT_EQ(changes.size(), 2u);
  // The first 15 s after start-up are not counted, then 10 s below 50 FPS trigger the drop: 15 +
  // 10 = 25.
  EXPECT_NEAR(changes[0].first, 25, 0.1);
  EXPECT_EQ(changes[0].second, 1);
  // The count does not run during the 30 s cooldown, so the next drop comes at 25 + 30 + 10 = 65
  // s.
  EXPECT_NEAR(changes[1].first, 65, 0.1);
  EXPECT_EQ(changes[1].second, 0);
  EXPECT_EQ(Level(), "Low");
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Automatic Mode: FPS consistently below 50 FPS for 10.0s. Attempting "
                                     "quality downgrade."));
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Runtime FPS Check: Attempting downgrade from 'High' (2) to 'Medium' (1)."));
  EXPECT_TRUE(log.Has(LogKind::Info, "Quality Manager (Runtime FPS Drop): Set quality from 'Medium' (1) to 'Low' (0)."));
  EXPECT_TRUE(log.Has(LogKind::Info, "[QualityManager] Runtime FPS Check: Cooldown period started (30s)."));
  EXPECT_FALSE(log.Has(LogKind::Info, "--- System Info ---"));  // a drop is not a start-up reason
  // At the floor from 105 s: the message every further 10 s, without a cooldown.
  EXPECT_EQ(log.Count(LogKind::Info, "[QualityManager] Runtime FPS Check: Already at or below lowest configured quality "
                                     "level ('Low', index 0, min_idx 0). Cannot downgrade further."),
            3);
  // The last real drop was near 65 s and the run ends at 130 s. A floor message that restarted the
  // timer would leave only a few seconds here.
  EXPECT_GT(manager->TimeSinceLastDowngrade(), 60);
}

TEST_F(QualityManagerTest, OneFastFrameRestartsTheCount) {
  QualityManager* manager = Start();
  StepSeconds(24, 1.0 / 30);
  Step(1.0 / 60);  // 9 s below the threshold, then one frame above it
  EXPECT_FLOAT_EQ(manager->TimeBelowFpsThreshold(), 0);
  // Had the 9 s been kept, this stretch would have brought the count to 18.5 s and caused a drop.
  // From zero it reaches 9.5 s, under the needed 10; the next second takes it to 10.5.
  StepSeconds(9.5, 1.0 / 30);
  EXPECT_EQ(Level(), "High");
  StepSeconds(1, 1.0 / 30);
  EXPECT_EQ(Level(), "Medium");

}

TEST_F(QualityManagerTest, SixtyFramesPerSecondNeverDowngrade) {
  Start();
  StepSeconds(60, 1.0 / 60);
  EXPECT_EQ(Level(), "High");
}

TEST_F(QualityManagerTest, WithDebugLoggingOffOnlyErrorsAreWritten) {
  // A stored index and an empty level list together take start-up through paths that warn when
  // logging is on; here just the error may remain.
  Platform::Prefs::Store().SetInt(KEY, 9);
  auto* node = Engine::Node::Create("Quiet");
  // The node stays inactive until the flag is cleared, because start-up runs on activation and
  // would otherwise log with the default setting.
  node->SetActive(false);
  auto* manager = node->AddComponent<QualityManager>();
  manager->enableDebugLogging = false;
  QualitySettings::SetLevels({});
  node->SetActive(true);
  EXPECT_EQ(log.Count(LogKind::Info) + log.Count(LogKind::Warning), 0);
  EXPECT_TRUE(log.Has(LogKind::Error, "[QualityManager] No Quality Levels defined"));
}

TEST_F(QualityManagerTest, ADesktopRunWithoutSimulatedFieldsRatesThisMachineByTheAndroidRule) {
  StorageTests::TempFolder folder;
  std::filesystem::create_directories(folder / "settings");
  // The file names a platform but no hardware figures, so the probe keeps this machine's own
  // memory, processor count and GPU.
  StorageTests::WriteBytes(folder / "settings" / "DeviceSettings.json", R"({"platform": "Android"})");
  // The settings folder has to be in place before Probe, which takes the platform from it; SetInfo
  // then replaces the device from SetUp.
  Platform::Resources::SetRoot(folder.Path());
  Platform::DataFolder::Set(folder / "data");
  Platform::Device::SetInfo(Platform::Device::Probe());
  const Platform::DeviceInfo& machine = Platform::Device::Info();
  ASSERT_FALSE(machine.simulated);
  ASSERT_GT(machine.systemMemoryMb, 0);
  ASSERT_GT(machine.processorCount, 0);
  // The result depends on the machine running the test, so the expected level comes from the rule
  // itself, called with the same three figures.
  std::string expected = Rules().DetermineAndroidQuality(machine.systemMemoryMb, machine.processorCount, machine.graphicsDeviceName);
  // The call above logged the same RAM line; clearing makes the check below see the one from
  // start-up.
  log.Clear();
  Start();
  EXPECT_EQ(Level(), expected);
  EXPECT_TRUE(log.Has(LogKind::Info, "RAM: " + std::to_string(machine.systemMemoryMb) + "MB, CPU: " +
                                         std::to_string(machine.processorCount) + ", GPU: "));
}

}  // namespace
