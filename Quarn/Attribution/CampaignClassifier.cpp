// Classifying campaign names.
#include "Quarn/Attribution/CampaignClassifier.h"

#include <algorithm>
#include <string_view>

#include "Quarn/StringExtension.h"

namespace Quarn::Attribution {
namespace {

// Finds a campaign's type by trying keyword lists in a fixed order: ClassifyCampaign lowers the
// name once with LowerAscii, then asks Matches about one list after another until one hits. An
// empty list matches nothing.
std::string LowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

bool Matches(const std::string& name, const std::vector<std::string>& keywords) {
  return std::any_of(keywords.begin(), keywords.end(),
                     [&](const std::string& keyword) { return name.find(keyword) != std::string::npos; });
}

}  // namespace

ECampaignType ClassifyCampaign(const std::optional<std::string>& campaignName, const CampaignKeywords& keywords) {
  if (!campaignName || StringExtension::IsWhiteSpace(*campaignName)) return ECampaignType::Organic;
  const std::string name = LowerAscii(*campaignName);
  // The order decides when a name holds keywords of several lists: with "blend" and "iap" as
  // keywords, "US_Blend_IAP" is lowered to "us_blend_iap" and comes out Blended.
  if (Matches(name, keywords.blendedCampaigns)) return ECampaignType::Blended;
  if (Matches(name, keywords.iapCampaigns)) return ECampaignType::Iap;
  if (Matches(name, keywords.googleCampaigns)) {
    // A Google match ends the search either way, so an excluded name is Ads even if it also holds
    // a Tapjoy or organic keyword.
    return Matches(name, keywords.googleCampaignsExclude) ? ECampaignType::Ads : ECampaignType::Google;
  }
  if (Matches(name, keywords.tapjoyCampaigns)) return ECampaignType::Tapjoy;
  // This is one keyword, not a list; find locates an empty text in any name, so an empty keyword
  // makes every name that gets here Organic.
  if (name.find(keywords.organicCampaign) != std::string::npos) return ECampaignType::Organic;
  return ECampaignType::Ads;
}

}  // namespace Quarn::Attribution
