// DeviceSettings: the device settings asset (assets/settings/DeviceSettings.json): the platform this build
// stands in for, and an optional simulated device whose fields replace what this machine reports.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct DeviceInfo;

struct DeviceSettings {
  static constexpr const char* ASSET = "DeviceSettings";
  static constexpr const char* DEFAULT_PLATFORM = "Android";

  std::string platform = DEFAULT_PLATFORM;  // "Android", "Ios" or "Windows"
  std::optional<std::string> gpuName;
  std::optional<int> systemMemoryMb;
  std::optional<int> processorCount;
  std::optional<std::string> deviceModel;

  static bool IsKnownPlatform(std::string_view name);
  // The asset's values; the defaults when it is missing or unreadable. An unknown platform is warned about
  // and read as Android; a simulated figure that is not positive is warned about and left out.
  static DeviceSettings Load();
  // Puts the simulated fields over what the machine reported.
  void ApplyTo(DeviceInfo& info) const;
  bool SimulatesDevice() const { return gpuName || systemMemoryMb || processorCount || deviceModel; }
};

}  // namespace Platform
