// The ad unit ids of one platform: a field of the ad settings assets and of the remote ad data, so its
// field names are its JSON keys.
#pragma once

#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace Quarn {

struct AdUnitData {
  std::string interstitialId;
  std::string rewardedVideoId;
  std::string bannerId;
  std::string aoaId;  // an app-open ad's; carried, never read

  bool operator==(const AdUnitData&) const = default;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdUnitData, "Quarn", "AdUnitData");

template <>
struct Platform::Json::Schema<Quarn::AdUnitData> {
  static constexpr auto members =
      std::make_tuple(Field("interstitialId", &Quarn::AdUnitData::interstitialId),
                      Field("rewardedVideoId", &Quarn::AdUnitData::rewardedVideoId),
                      Field("bannerId", &Quarn::AdUnitData::bannerId), Field("aoaId", &Quarn::AdUnitData::aoaId));
};
