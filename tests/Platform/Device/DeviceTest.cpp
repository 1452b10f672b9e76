// Device stand-ins: probing, the per-installation id, link checks and recorded haptics.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Device/DeviceSettings.h"
#include "Platform/Device/Haptics.h"
#include "Platform/Device/UrlOpener.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/PersistentId.h"
#include "Platform/Storage/Resources.h"

namespace {

// The device info, data folder, resources root and URL opener are all reached through static
// calls, so one test could see what another left behind. Each test therefore gets a data folder of
// its own and a static reset on both sides. The folder is only a path at first: a test that writes
// into it itself must create it.
class DeviceTest : public ::testing::Test {
 protected:
  std::filesystem::path folder;
  void SetUp() override {
    // The reset comes before the Set below, so nothing it clears can undo the new folder.
    Platform::StaticState::ResetAll();
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart,
    // as in tolpa-device-4711-DamagedIdFileIsReplaced for process 4711.
    folder = std::filesystem::temp_directory_path() / ("tolpa-device-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died with the same process id may have left an id file here, which would be read
    // as this test's own. Removing a folder that is not there is no error.
    std::filesystem::remove_all(folder);
    Platform::DataFolder::Set(folder);
  }
  void TearDown() override {
    Platform::StaticState::ResetAll();
    std::filesystem::remove_all(folder);
  }
};

TEST_F(DeviceTest, ProbeFindsTheMachineAndKeepsOneIdPerDataFolder) {
  const auto& info = Platform::Device::Info();
  EXPECT_GT(info.processorCount, 0);
  EXPECT_GT(info.systemMemoryMb, 0);
  EXPECT_EQ(info.uniqueIdentifier.size(), 32u);
  // Copied out of the reference, so both comparisons below are made with the id as first seen.
  const std::string first = info.uniqueIdentifier;
  EXPECT_EQ(Platform::Device::Probe().uniqueIdentifier, first);
  // The id belongs to the data folder, not to the machine: a second probe in the same folder
  // repeats it, and a folder without an id gets a new one.
  Platform::DataFolder::Set(folder / "other");
  EXPECT_NE(Platform::Device::Probe().uniqueIdentifier, first);
}

TEST_F(DeviceTest, TheSettingsSimulateADeviceOverThisMachinesFigures) {
  const auto settings = folder / "assets" / "settings";
  std::filesystem::create_directories(settings);
  Platform::Resources::SetRoot(folder / "assets");
  // A copy taken while the settings folder is still empty. It is the baseline for the fields that
  // the settings leave out or get wrong further down.
  const Platform::DeviceInfo machine = Platform::Device::Probe();
  EXPECT_EQ(machine.platform, "Android");  // no asset
  EXPECT_FALSE(machine.simulated);
  EXPECT_TRUE(machine.graphicsDeviceName.empty());  // until a renderer reports

  // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
  // closed before the device info is read.
  std::ofstream(settings / "DeviceSettings.json")
      << R"({"platform": "Ios", "gpuName": "Apple A15 GPU", "systemMemoryMb": 4096, "processorCount": 6, "deviceModel": "iPhone14,5"})";
  Platform::Device::SetGraphicsDevice("SDL Software Renderer", "SDL", "SDL 2 software");
  const auto& phone = Platform::Device::Info();
  EXPECT_EQ(phone.platform, "Ios");
  EXPECT_EQ(phone.graphicsDeviceName, "Apple A15 GPU");
  // The settings name a GPU but no vendor, so the vendor still comes from the renderer's report.
  // Overrides work field by field, as with processorType below.
  EXPECT_EQ(phone.graphicsDeviceVendor, "SDL");
  EXPECT_EQ(phone.systemMemoryMb, 4096);
  EXPECT_EQ(phone.processorCount, 6);
  EXPECT_EQ(phone.deviceModel, "iPhone14,5");
  EXPECT_EQ(phone.processorType, machine.processorType);
  EXPECT_TRUE(phone.simulated);
  Platform::Device::SetGraphicsDevice("Other", "Vendor", "2");  // a later renderer keeps the simulated name
  EXPECT_EQ(Platform::Device::Info().graphicsDeviceName, "Apple A15 GPU");
  EXPECT_EQ(Platform::Device::Info().graphicsDeviceVendor, "Vendor");

  Platform::CaptureSink log;
  // Opening the stream truncates the file, so nothing of the phone settings remains. Each bad
  // value falls back by itself: the platform to Android, the memory and processor count to the
  // machine's own figures, with one warning for each.
  std::ofstream(settings / "DeviceSettings.json") << R"({"platform": "Symbian", "systemMemoryMb": -1, "processorCount": 0})";
  const Platform::DeviceInfo odd = Platform::Device::Probe();
  EXPECT_EQ(odd.platform, "Android");
  EXPECT_EQ(odd.systemMemoryMb, machine.systemMemoryMb);
  EXPECT_EQ(odd.processorCount, machine.processorCount);
  EXPECT_EQ(odd.graphicsDeviceName, "Other");  // the reported renderer, nothing simulated
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "unknown platform \"Symbian\""));
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "systemMemoryMb -1 is not positive"));
  EXPECT_TRUE(log.Has(Platform::LogKind::Warning, "processorCount 0 is not positive"));
}

TEST_F(DeviceTest, DamagedIdFileIsReplaced) {
  Platform::CaptureSink log;
  // An ofstream does not create missing folders, so without this the damaged file would never be
  // written.
  std::filesystem::create_directories(folder);
  const auto file = folder / "id";
  { std::ofstream(file) << "not an id"; }
  const std::string id = Platform::LoadOrCreatePersistentId(file);
  EXPECT_EQ(id.size(), 32u);
  // The same id on a second load shows that the replacement was written to the file and not just
  // returned.
  EXPECT_EQ(Platform::LoadOrCreatePersistentId(file), id);
  EXPECT_TRUE(log.Has(Platform::LogKind::Error, "not valid"));
}

TEST_F(DeviceTest, OnlyWebAndMailLinksOpen) {
  // The recorder stands in for the real opener, so the test starts no browser or mail program.
  auto& recorder = Platform::UrlOpener::UseRecorder();
  struct Case {
    const char* url;
    bool allowed;
  };
  // The scheme alone does not decide: an https link with a space or a line break is refused as
  // well. A text that starts with dashes could be taken for an option by a command that receives
  // it.
  const Case cases[] = {{"https://example.org/privacy-policy.html", true},
                        {"mailto:help@example.org?subject=Hi%20there", true},
                        {"http://localhost:8080/", true},
                        {"file:///etc/passwd", false},
                        {"javascript:alert(1)", false},
                        {"https://example.org/a b", false},
                        {"https://example.org/\n--flag", false},
                        {"--help", false}};
  for (const auto& c : cases) EXPECT_EQ(Platform::UrlOpener::Open(c.url), c.allowed) << c.url;
  // Three of the eight links are allowed, so a refused link must not reach the recorder either.
  EXPECT_EQ(recorder.opened.size(), 3u);
}

TEST_F(DeviceTest, TheDesktopOpenerReportsWhetherItsHandlerOpenedTheLink) {
  // Stand-in handlers on the PATH: xdg-open as it answers with a browser, without one, and busy.
  Platform::CaptureSink log;
  std::filesystem::create_directories(folder);
  const char* pathBefore = std::getenv("PATH");
  // The text is copied because setenv may invalidate the pointer that getenv returned.
  const std::string savedPath = pathBefore ? pathBefore : "";
  // The test folder goes first so that its xdg-open is found before an installed one. The old PATH
  // stays behind it because the third script needs the real sleep command.
  setenv("PATH", (folder.string() + ":" + savedPath).c_str(), 1);
  struct Case {
    const char* script;
    Platform::LinkState outcome;
  };
  const Case cases[] = {{"exit 0", Platform::LinkState::Opened},
                        {"exit 3", Platform::LinkState::Failed},
                        {"sleep 2", Platform::LinkState::Opening}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    {
      // The inner scope closes the script before it is run. Linux refuses to execute a file that
      // is still open for writing.
      std::ofstream handler(folder / "xdg-open");
      handler << "#!/bin/sh\n" << c.script << "\n";
    }
    // A file made by ofstream has no execute permission, so the handler could not be started
    // without this.
    std::filesystem::permissions(folder / "xdg-open", std::filesystem::perms::owner_all);
    Platform::DesktopUrlOpener opener;
    ASSERT_TRUE(opener.Open("https://tolpa.example/privacy-policy.html"));
    Platform::LinkState state = opener.Poll();
    // The wait is at most 100 polls of 10 ms, about one second. The handlers that exit are done
    // well within it, while sleep 2 outlasts it and so must still be reported as Opening.
    for (int wait = 0; wait < 100 && state == Platform::LinkState::Opening; ++wait) {
      ::usleep(10000);
      state = opener.Poll();
    }
    EXPECT_EQ(state, c.outcome);
  }
  // Over all three handlers and their many polls, just the one that exits with 3 logs this error,
  // and logs it once.
  EXPECT_EQ(log.Count(Platform::LogKind::Error, "Nothing on this desktop opens the link"), 1);
  std::filesystem::remove(folder / "xdg-open");
  // PATH now holds just the test folder, whose script is gone, so no handler can be found. Open
  // then reports false itself, unlike exit 3, where Open succeeds and a later Poll says Failed.
  setenv("PATH", folder.c_str(), 1);
  Platform::DesktopUrlOpener nothing;
  EXPECT_FALSE(nothing.Open("https://tolpa.example/")) << "no xdg-open at all";
  // The environment is shared by the whole process, so later tests need the old PATH back.
  setenv("PATH", savedPath.c_str(), 1);
}

TEST_F(DeviceTest, HapticsAreRecordedAndTheMissingHardwareIsToldOncePerRun) {
  Platform::CaptureSink log;
  Platform::Haptics::Play(Platform::HapticType::Failure);
  for (int tap = 0; tap < 20; ++tap) Platform::Haptics::Play(Platform::HapticType::SoftImpact);
  EXPECT_EQ(Platform::Haptics::Played().size(), 21u);
  EXPECT_EQ(Platform::Haptics::Played().front(), Platform::HapticType::Failure);
  EXPECT_EQ(Platform::Haptics::Played().back(), Platform::HapticType::SoftImpact);
  // Of 21 plays only the first is logged. Its single line carries both the name of that haptic and
  // the notice, which is why the total is 1 while both searches find something.
  EXPECT_EQ(log.Count(Platform::LogKind::Info, "no haptics on this device"), 1);
  EXPECT_EQ(log.Total(), 1);
  EXPECT_TRUE(log.Has(Platform::LogKind::Info, "Haptic Failure"));

  // A new run (the static state reset) says it again, once.
  Platform::StaticState::ResetAll();
  // Drops the line of the first run, so the count below covers the second run alone.
  log.Clear();
  Platform::Haptics::Play(Platform::HapticType::Selection);
  Platform::Haptics::Play(Platform::HapticType::Selection);
  EXPECT_EQ(log.Count(Platform::LogKind::Info, "no haptics on this device"), 1);
}

}  // namespace
