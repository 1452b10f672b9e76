// The campaign type of a campaign name, by keyword lists matched as substrings of the lower-cased name.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Quarn/Attribution/ECampaignType.h"

namespace Quarn::Attribution {

struct CampaignKeywords {
  std::vector<std::string> iapCampaigns;
  std::vector<std::string> blendedCampaigns;
  std::vector<std::string> googleCampaigns;
  std::vector<std::string> tapjoyCampaigns;
  std::string organicCampaign;
  std::vector<std::string> googleCampaignsExclude;
};

// First match wins: no name or only white space Organic; then Blended, Iap, Google with an excluded
// keyword Ads, Google, Tapjoy, Organic; anything else Ads. Only ASCII letters are lower-cased, so the
// result never depends on the locale; the keywords are expected in lower case.
ECampaignType ClassifyCampaign(const std::optional<std::string>& campaignName, const CampaignKeywords& keywords);

}  // namespace Quarn::Attribution
