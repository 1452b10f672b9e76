// Per-audience tuning look-up.
#include "TolpaArrow/Runtime/CoreSystem/UserAttributionConfig.h"

#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"

namespace TolpaArrow {

// Picks one of the config's own records by audience class; the form without arguments takes the
// class from the player data. The pointer leads into this object, so it must not outlive it, and
// it is null for a number outside the four classes.
const UserAttribution* UserAttributionConfig::GetUserAttribution(UserAttributionType type) const {
  switch (type) {
    case UserAttributionType::BlendedCampaign: return &blendedCampaign;
    case UserAttributionType::AdsCampaign: return &adsCampaign;
    case UserAttributionType::PurchasedUsers: return &purchasedUsers;
    case UserAttributionType::IAPCampaign: return &IAPUsers;
  }
  return nullptr;
}

const UserAttribution* UserAttributionConfig::GetUserAttribution() const {
  return GetUserAttribution(PlayerData::Instance().GetUserAttributionType());
}

}  // namespace TolpaArrow
