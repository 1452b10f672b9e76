// Device probing from SDL, /proc, /sys and uname, with the device settings laid over it.
#include "Platform/Device/DeviceInfo.h"

#include <sys/utsname.h>

#include <SDL_cpuinfo.h>

#include <fstream>
#include <memory>
#include <optional>

#include "Platform/Device/DeviceSettings.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/PersistentId.h"

namespace Platform {
namespace {

// Gathers a description of the machine and keeps it until it is replaced or the static state is
// reset. The first call to Info runs Probe, which reads the system, the stored graphics report and
// the persistent id, then applies the device settings last so that what they set wins. SetInfo
// installs a description without probing. SetGraphicsDevice may come before or after that: its
// report is stored for a later probe and also copied into a description that already exists.
struct GraphicsDevice {
  std::string name;
  std::string vendor;
  std::string version;
};

struct State {
  std::unique_ptr<DeviceInfo> info;
  std::optional<GraphicsDevice> graphics;  // as the renderer reported it
  // Tells SetGraphicsDevice to keep the current name; vendor and version are still updated.
  bool simulatedGpuName = false;
};

// The static registration is made once, on first use. Its reset assigns a fresh State to the same
// object, which drops the kept description and the graphics report together.
State& Slot() {
  static State state;
  static StaticStateRegistration registration("Platform.Device", [] { Slot() = State{}; });
  return state;
}

// A file that cannot be opened gives an empty string.
std::string FirstLine(const char* file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  return line;
}

// Answers the text after the colon on the first line with that prefix, so on several cores the
// first one listed counts. A missing file, line or colon gives an empty string.
std::string ProcLine(const char* file, const char* prefix) {
  std::ifstream in(file);
  std::string line;
  const std::string wanted(prefix);
  while (std::getline(in, line)) {
    if (line.compare(0, wanted.size(), wanted) == 0) {
      auto colon = line.find(':');
      if (colon == std::string::npos) return {};
      auto value = line.substr(colon + 1);
      value.erase(0, value.find_first_not_of(" \t"));
      return value;
    }
  }
  return {};
}

}  // namespace

DeviceInfo Device::Probe() {
  DeviceInfo info;
  info.systemMemoryMb = SDL_GetSystemRAM();
  info.processorCount = SDL_GetCPUCount();
  info.processorType = ProcLine("/proc/cpuinfo", "model name");
  // The fraction is cut off, so "2399.998" gives 2399; an empty string gives 0.
  info.processorFrequencyMhz = static_cast<int>(std::atof(ProcLine("/proc/cpuinfo", "cpu MHz").c_str()));
  utsname names{};
  if (uname(&names) == 0) {
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
    info.deviceName = names.nodename;
  }
  if (const std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name"); !model.empty()) {
    info.deviceModel = model;
  }
  if (const auto& graphics = Slot().graphics) {
    info.graphicsDeviceName = graphics->name;
    info.graphicsDeviceVendor = graphics->vendor;
    info.graphicsDeviceVersion = graphics->version;
  }
  info.uniqueIdentifier = LoadOrCreatePersistentId(DataFolder::Get() / "device_id");
  const DeviceSettings settings = DeviceSettings::Load();
  settings.ApplyTo(info);
  Slot().simulatedGpuName = settings.gpuName.has_value();
  return info;
}

// The reference points into the kept object, so it must not be used after SetInfo or a state
// reset.
const DeviceInfo& Device::Info() {
  auto& slot = Slot().info;
  if (!slot) slot = std::make_unique<DeviceInfo>(Probe());
  return *slot;
}

void Device::SetInfo(DeviceInfo info) {
  // Must be read before the next line moves the description away.
  Slot().simulatedGpuName = info.simulated;
  Slot().info = std::make_unique<DeviceInfo>(std::move(info));
}

void Device::SetGraphicsDevice(std::string name, std::string vendor, std::string version) {
  State& state = Slot();
  state.graphics = GraphicsDevice{std::move(name), std::move(vendor), std::move(version)};
  if (!state.info) return;  // the probe takes it
  if (!state.simulatedGpuName) state.info->graphicsDeviceName = state.graphics->name;
  state.info->graphicsDeviceVendor = state.graphics->vendor;
  state.info->graphicsDeviceVersion = state.graphics->version;
}

}  // namespace Platform
