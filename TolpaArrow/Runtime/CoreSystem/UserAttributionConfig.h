// The per-audience tuning: one record per audience class.
#pragma once

#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/PrintableConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/UserAttribution.h"
#include "TolpaArrow/Runtime/CoreSystem/UserAttributionType.h"

namespace TolpaArrow {

struct UserAttributionConfig : PrintableConfig<UserAttributionConfig> {
  UserAttribution blendedCampaign;
  UserAttribution adsCampaign;
  UserAttribution purchasedUsers;
  UserAttribution IAPUsers;

  // The record of the class; none for a value outside the four classes.
  const UserAttribution* GetUserAttribution(UserAttributionType type) const;
  // The record of the player's audience class (the player record's userAttributionIndex).
  const UserAttribution* GetUserAttribution() const;

  bool operator==(const UserAttributionConfig&) const = default;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::UserAttributionConfig, "TolpaArrow.Runtime.CoreSystem", "UserAttributionConfig");

template <>
struct Platform::Json::Schema<TolpaArrow::UserAttributionConfig> {
  using T = TolpaArrow::UserAttributionConfig;
  static constexpr auto members =
      std::make_tuple(Field("blendedCampaign", &T::blendedCampaign), Field("adsCampaign", &T::adsCampaign),
                      Field("purchasedUsers", &T::purchasedUsers), Field("IAPUsers", &T::IAPUsers));
};
