// The app token of the build platform.
#include "Quarn/Attribution/AttributionConfig.h"

#include <stdexcept>

#include "Quarn/Utility.h"

namespace Quarn::Attribution {

// Picks the token through a switch without a default label, so the throw is reached only by a
// platform value outside the three cases.
std::string AttributionConfig::AppToken() const {
  switch (Utility::Platform()) {
    case EPlatform::Ios:
      return appTokenIos;
    case EPlatform::Android:
      return appTokenAndroid;
    case EPlatform::Windows:
      return {};
  }
  throw std::out_of_range("AttributionConfig.AppToken: unknown platform");
}

}  // namespace Quarn::Attribution
