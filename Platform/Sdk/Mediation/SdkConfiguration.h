// What the simulated mediation SDK reports once it has initialised.
#pragma once

#include <string>

namespace Platform::Sdk::Mediation {

struct SdkConfiguration {
  std::string countryCode = "ZZ";  // the simulated service places every device in no real country
  bool isTestModeEnabled = false;  // the device is one of the test devices
};

}  // namespace Platform::Sdk::Mediation
