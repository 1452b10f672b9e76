// The player's audience class, as the player record stores it by number.
#pragma once

#include "Platform/Reflection/EnumNames.h"

namespace TolpaArrow {

enum class UserAttributionType : int { BlendedCampaign = 0, AdsCampaign = 1, PurchasedUsers = 2, IAPCampaign = 3 };

}  // namespace TolpaArrow

TOLPA_ENUM_NAMES(TolpaArrow::UserAttributionType, {TolpaArrow::UserAttributionType::BlendedCampaign, "BlendedCampaign"},
                 {TolpaArrow::UserAttributionType::AdsCampaign, "AdsCampaign"},
                 {TolpaArrow::UserAttributionType::PurchasedUsers, "PurchasedUsers"},
                 {TolpaArrow::UserAttributionType::IAPCampaign, "IAPCampaign"});
