// Device probing from /proc and uname.
#include "Platform/Device/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/PersistentId.h"

namespace Platform {
namespace {

std::unique_ptr<DeviceInfo>& Slot() {
  static std::unique_ptr<DeviceInfo> info;
  static StaticStateRegistration registration("Platform.Device", [] { Slot().reset(); });
  return info;
}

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
  std::istringstream memory(ProcLine("/proc/meminfo", "MemTotal"));
  long long kb = 0;
  memory >> kb;
  info.systemMemoryMb = static_cast<int>(kb / 1024);
  info.processorCount = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
  info.processorType = ProcLine("/proc/cpuinfo", "model name");
  info.processorFrequencyMhz = static_cast<int>(std::atof(ProcLine("/proc/cpuinfo", "cpu MHz").c_str()));
  utsname names{};
  if (uname(&names) == 0) {
    info.operatingSystem = std::string(names.sysname) + " " + names.release;
    info.deviceName = names.nodename;
  }
  info.uniqueIdentifier = LoadOrCreatePersistentId(DataFolder::Get() / "device_id");
  return info;
}

const DeviceInfo& Device::Info() {
  auto& slot = Slot();
  if (!slot) slot = std::make_unique<DeviceInfo>(Probe());
  return *slot;
}

void Device::SetInfo(DeviceInfo info) { Slot() = std::make_unique<DeviceInfo>(std::move(info)); }

}  // namespace Platform
