// The ad module's version, as the console shows it.
#pragma once

#include <string_view>

namespace Quarn::Advertisement::Mediation {

struct SdkVersionProvider {
  static constexpr std::string_view SdkVersion = "3.5.0";
};

}  // namespace Quarn::Advertisement::Mediation
