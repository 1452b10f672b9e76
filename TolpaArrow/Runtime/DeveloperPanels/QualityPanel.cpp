// QualityPanel: its rows, its actions and its drawing.
#include "TolpaArrow/Runtime/DeveloperPanels/QualityPanel.h"

#include <exception>

#include "Corvane/Runtime/Utils/QualityManager.h"
#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Engine/DevOverlay/DevPanels.h"
#include "Engine/DevOverlay/DevWidgets.h"
#include "Engine/Render/QualitySettings.h"
#include "Platform/Device/DeviceInfo.h"
#include "Platform/Format.h"
#include "Platform/Storage/Prefs.h"

namespace TolpaArrow {
namespace {

using Corvane::Runtime::Utils::QualityManager;
using Engine::QualitySettings;
using Platform::Format;

// Shows the state of the graphics quality in the developer overlay and lets a developer change it.
// Awake registers the drawing callback; Draw prints what Rows gathers and turns button presses
// into calls on the quality manager. A simulated device works by overwriting the platform's shared
// device record and then asking for automatic mode, so the figures stay in force for other readers
// until the record is set again. With no quality manager the level and device rows still appear,
// but the level buttons do nothing.
std::string LevelText(int index) {
  const auto& levels = QualitySettings::Levels();
  // An index outside the list, which a stored choice may hold, reads as "none (7)" and is not used
  // to look up a name.
  if (index < 0 || index >= static_cast<int>(levels.size())) return Format("none ({0})", index);
  return Format("{0} ({1})", levels[static_cast<std::size_t>(index)].name, index);
}

// Where the frame-rate check stands, in words.
std::string CheckState(const QualityManager& manager) {
  // The first reason that applies is the one shown, so the order matters: lasting blocks come
  // before passing waits. If the start-up delay and the cooldown are both running, the text names
  // the start-up delay.
  if (!manager.Enabled()) return "off for this run (not Android or iOS at start-up)";
  if (manager.IsManualSettingActive()) return "off: the player's choice is in force";
  if (!manager.enableRuntimeFpsCheck) return "off";
  if (manager.TimeSinceStartup() < manager.initialDelayBeforeFpsCheck) return "waiting for the start-up delay";
  if (manager.TimeSinceLastDowngrade() < manager.fpsCheckCooldown) return "cooling down after a downgrade";
  return "watching";
}

}  // namespace

const std::vector<QualityPanel::SimulatedDevice>& QualityPanel::SimulatedDevices() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid. Each entry follows the field order of the struct, with memory in megabytes: 12 GB is 12
  // * 1024 = 12288.
  static const std::vector<SimulatedDevice> devices = {
      {"Android flagship (Adreno 750, 12 GB, 8 cores)", "Android", "Adreno 750", 12288, 8, "Simulated Flagship"},
      {"Android, Adreno 735 (High through \"adreno 7\")", "Android", "Adreno 735", 8192, 8, "Simulated 735"},
      {"Android mid-range (Adreno 618, 6 GB, 8 cores)", "Android", "Adreno 618", 6144, 8, "Simulated Mid"},
      {"Android budget (Mali-G52, 3 GB, 8 cores)", "Android", "Mali-G52 MC2", 3072, 8, "Simulated Budget"},
      {"Android, unknown GPU (4 GB, 5 cores)", "Android", "Adreno (TM) 740", 4096, 5, "Simulated Unknown"},
      {"iPhone (A15, 4 GB)", "Ios", "Apple A15 GPU", 4096, 6, "iPhone14,5"},
      {"iPhone (A12, 3 GB)", "Ios", "Apple A12 GPU", 3072, 6, "iPhone11,8"},
      {"iPhone (A10, 2 GB)", "Ios", "Apple A10 GPU", 2048, 4, "iPhone9,3"},
      {"Desktop (Windows)", "Windows", "Desktop GPU", 16384, 8, "Simulated Desktop"},
  };
  return devices;
}

void QualityPanel::Awake() {
  Engine::DevPanelOptions options;
  options.position = glm::vec2(16, 16);
  options.size = glm::vec2(560, 760);
  // The callback tests its Ref on each call, so a draw that comes after the component is gone does
  // nothing.
  _panel = Engine::DevPanels::Add(
      PANEL,
      [self = Engine::Ref<QualityPanel>(this)] {
        if (QualityPanel* panel = self.Get()) panel->Draw();
      },
      options);
}

std::vector<std::pair<std::string, std::string>> QualityPanel::Rows() const {
  std::vector<std::pair<std::string, std::string>> rows;
  rows.emplace_back("Level", LevelText(QualitySettings::GetQualityLevel()));
  // The automatic index is also the default, so a choice that was never stored and a stored
  // automatic one both show as "none" below.
  const int stored = Platform::Prefs::Store().GetInt(QualityManager::USER_QUALITY_PREF_KEY, QualityManager::AUTOMATIC_QUALITY_INDEX);
  const QualityManager* manager = QualityManager::Instance();
  rows.emplace_back("Mode", manager && manager->IsManualSettingActive() ? "manual" : "automatic");
  rows.emplace_back("Stored choice", stored == QualityManager::AUTOMATIC_QUALITY_INDEX ? "none" : LevelText(stored));
  const Platform::DeviceInfo& device = Platform::Device::Info();
  rows.emplace_back("Device tier", manager ? Platform::Reflection::EnumText(manager->DeviceTier()) : "no quality manager");
  rows.emplace_back("Device", device.simulated ? "simulated" : "this machine");
  rows.emplace_back("Platform", device.platform);
  rows.emplace_back("GPU", device.graphicsDeviceName.empty() ? "Unknown GPU" : device.graphicsDeviceName);
  rows.emplace_back("Memory", Format("{0} MB", device.systemMemoryMb));
  rows.emplace_back("Processors", Format("{0}", device.processorCount));
  rows.emplace_back("Model", device.deviceModel);
  const float dt = Engine::Time::UnscaledDeltaTime();
  // A delta of zero, which would divide by zero, shows a dash. A delta of 0.02 s gives 50.0 fps
  // (20.0 ms).
  rows.emplace_back("Frame rate", dt > 0 ? Format("{0:F1} fps ({1:F1} ms)", 1 / dt, dt * 1000) : "-");
  // These rows read the manager's accumulators and limits, so they are left out when there is no
  // manager.
  if (manager) {
    rows.emplace_back("Below the threshold", Format("{0:F1} s of {1:F1} s under {2:F1} fps", manager->TimeBelowFpsThreshold(),
                                                    manager->fpsCheckDuration, manager->fpsThreshold));
    rows.emplace_back("Since the last downgrade",
                      Format("{0:F1} s (cooldown {1:F1} s)", manager->TimeSinceLastDowngrade(), manager->fpsCheckCooldown));
    rows.emplace_back("Since start-up", Format("{0:F1} s (delay {1:F1} s)", manager->TimeSinceStartup(),
                                               manager->initialDelayBeforeFpsCheck));
    rows.emplace_back("Frame-rate check", CheckState(*manager));
  }
  return rows;
}

void QualityPanel::ChooseLevel(int index) {
  if (QualityManager* manager = QualityManager::Instance()) manager->SetUserQualityLevel(index);
}

void QualityPanel::Automatic() {
  if (QualityManager* manager = QualityManager::Instance()) manager->ResetToAutomaticQuality();
}

void QualityPanel::Simulate(const SimulatedDevice& simulated) {
  // Starts from the record in force, so fields that the preset does not carry keep their values.
  // After an earlier simulation that record is the simulated one, not a fresh probe.
  Platform::DeviceInfo device = Platform::Device::Info();
  device.platform = simulated.platform;
  device.graphicsDeviceName = simulated.gpu;
  device.systemMemoryMb = simulated.ramMb;
  device.processorCount = simulated.cores;
  device.deviceModel = simulated.model;
  device.simulated = true;
  Platform::Device::SetInfo(device);
  Engine::Debug::Log("QualityPanel: simulating " + simulated.label, this);
  // Comes after SetInfo because the detection has to run on the new figures; the other way round
  // it would judge the previous device.
  Automatic();
}

void QualityPanel::UseThisMachine() {
  // The fresh probe replaces the whole record, not just the fields a simulation changed.
  Platform::Device::SetInfo(Platform::Device::Probe());
  Engine::Debug::Log("QualityPanel: back to this machine's figures", this);
  Automatic();
}

void QualityPanel::Draw() {
  namespace Dev = Engine::DevWidgets;
  // The rows are printed before the buttons are handled, so the effect of a press shows from the
  // next draw on.
  for (const auto& [name, value] : Rows()) Dev::NameValue(name, value);
  if (Dev::Header("Choose a level")) {
    const auto names = QualitySettings::Names();
    // The position in the names list is passed on as the level index, so both must keep the same
    // order.
    for (std::size_t i = 0; i < names.size(); ++i) {
      if (Dev::Button(names[i])) ChooseLevel(static_cast<int>(i));
    }
    if (Dev::Button("Automatic")) Automatic();
  }
  if (Dev::Header("Simulated devices", false)) {
    for (const SimulatedDevice& device : SimulatedDevices()) {
      if (Dev::Button(device.label)) Simulate(device);
    }
    if (Dev::Button("This machine")) UseThisMachine();
  }
}

}  // namespace TolpaArrow
