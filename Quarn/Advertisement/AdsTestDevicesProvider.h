// The SDK settings asset with the advertising ids of the test devices, handed to the mediation SDK
// before it initialises.
#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "Quarn/ScriptableSetting.h"

namespace Quarn {

class AdsTestDevicesProvider : public ScriptableSetting<AdsTestDevicesProvider> {
 public:
  // The asset's ids; empty when the asset is missing.
  static std::vector<std::string> TestDevices() {
    const AdsTestDevicesProvider* asset = Instance();
    return asset ? asset->testDevices : std::vector<std::string>{};
  }

  std::vector<std::string> testDevices;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdsTestDevicesProvider, "Quarn", "AdsTestDevicesProvider");

template <>
struct Platform::Json::Schema<Quarn::AdsTestDevicesProvider> {
  static constexpr auto members = std::make_tuple(Field("testDevices", &Quarn::AdsTestDevicesProvider::testDevices));
};
