// The platform of the desktop stand-in, read from the device settings.
#include "Quarn/Utility.h"

#include "Platform/Device/DeviceSettings.h"

namespace Quarn {

EPlatform Utility::Platform() {
  // The settings answer a known platform name (an unknown one is warned about there and read as Android).
  const auto platform = ::Platform::Reflection::EnumParse<EPlatform>(::Platform::DeviceSettings::Load().platform);
  return platform ? *platform : EPlatform::Android;
}

}  // namespace Quarn
