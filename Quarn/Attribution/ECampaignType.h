// The kind of campaign an install came from, as the attribution client classifies its campaign name.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn::Attribution {

enum class ECampaignType : std::int32_t { None = 0, Ads = 1, Blended = 2, Iap = 3, Google = 4, Organic = 5, Tapjoy = 6 };

}  // namespace Quarn::Attribution

TOLPA_ENUM_NAMES(Quarn::Attribution::ECampaignType, {Quarn::Attribution::ECampaignType::None, "None"},
                 {Quarn::Attribution::ECampaignType::Ads, "Ads"}, {Quarn::Attribution::ECampaignType::Blended, "Blended"},
                 {Quarn::Attribution::ECampaignType::Iap, "Iap"}, {Quarn::Attribution::ECampaignType::Google, "Google"},
                 {Quarn::Attribution::ECampaignType::Organic, "Organic"},
                 {Quarn::Attribution::ECampaignType::Tapjoy, "Tapjoy"});
