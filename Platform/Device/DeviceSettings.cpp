// The device settings asset, checked, and the simulated device laid over the probed one.
#include "Platform/Device/DeviceSettings.h"

#include <tuple>

#include "Platform/Device/DeviceInfo.h"
#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Storage/SettingAsset.h"

// Reads the device settings asset through this JSON schema, cleans it and lays it over what the
// machine reported. Load turns an unknown platform into Android and empties figures that are not
// positive, so ApplyTo can copy whatever is still set without checking again. An empty optional
// means the machine's own value stays.
template <>
struct Platform::Json::Schema<Platform::DeviceSettings> {
  static constexpr auto members = std::make_tuple(
      Field("platform", &DeviceSettings::platform), Field("gpuName", &DeviceSettings::gpuName),
      Field("systemMemoryMb", &DeviceSettings::systemMemoryMb), Field("processorCount", &DeviceSettings::processorCount),
      Field("deviceModel", &DeviceSettings::deviceModel));
};

namespace Platform {
namespace {

// Zero counts as not positive: 0 and -4 are cleared, 1 is kept. The warning comes before the reset
// because it still reads the figure.
void DropIfNotPositive(std::optional<int>& figure, std::string_view name) {
  if (figure && *figure <= 0) {
    Log::Warning(Format("DeviceSettings: {0} {1} is not positive; this machine's figure is used", name, *figure));
    figure.reset();
  }
}

}  // namespace

// The match is exact and case-sensitive, so "android" is unknown.
bool DeviceSettings::IsKnownPlatform(std::string_view name) {
  return name == "Ios" || name == "Android" || name == "Windows";
}

DeviceSettings DeviceSettings::Load() {
  auto loaded = LoadSettingAsset<DeviceSettings>(ASSET);
  DeviceSettings settings = loaded ? std::move(*loaded) : DeviceSettings{};
  if (!IsKnownPlatform(settings.platform)) {
    Log::Warning("DeviceSettings: unknown platform \"" + settings.platform + "\"; Android is used");
    settings.platform = DEFAULT_PLATFORM;
  }
  DropIfNotPositive(settings.systemMemoryMb, "systemMemoryMb");
  DropIfNotPositive(settings.processorCount, "processorCount");
  return settings;
}

void DeviceSettings::ApplyTo(DeviceInfo& info) const {
  info.platform = platform;
  if (gpuName) info.graphicsDeviceName = *gpuName;
  if (systemMemoryMb) info.systemMemoryMb = *systemMemoryMb;
  if (processorCount) info.processorCount = *processorCount;
  if (deviceModel) info.deviceModel = *deviceModel;
  // The platform is overwritten either way and does not count as simulation; a lone systemMemoryMb
  // of 0, cleared in Load, does not either.
  info.simulated = SimulatesDevice();
}

}  // namespace Platform
