// The platform of the desktop stand-in, read from the device settings.
#include "Quarn/Utility.h"

#include <string>
#include <tuple>

#include "Engine/Core/Debug.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/SettingAsset.h"

namespace {

// The part of the device settings this module reads; other keys belong to other readers.
struct DevicePlatformSetting {
  std::string platform = "Android";
};

}  // namespace

template <>
struct Platform::Json::Schema<DevicePlatformSetting> {
  static constexpr auto members = std::make_tuple(Field("platform", &DevicePlatformSetting::platform));
};

namespace Quarn {

EPlatform Utility::Platform() {
  const auto setting = ::Platform::LoadSettingAsset<DevicePlatformSetting>("DeviceSettings");
  if (!setting) return EPlatform::Android;
  if (auto platform = ::Platform::Reflection::EnumParse<EPlatform>(setting->platform)) return *platform;
  Engine::Debug::LogWarning("DeviceSettings: unknown platform \"" + setting->platform + "\"; Android is used");
  return EPlatform::Android;
}

}  // namespace Quarn
