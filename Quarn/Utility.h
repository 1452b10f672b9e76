// Facts about the build the SDK runs in.
#pragma once

#include "Quarn/EPlatform.h"

namespace Quarn {

struct Utility {
  // The platform this build stands in for: the "platform" of the device settings asset (DeviceSettings),
  // Android when the asset or the value is missing; an unknown name is warned about and read as Android.
  static EPlatform Platform();
};

}  // namespace Quarn
