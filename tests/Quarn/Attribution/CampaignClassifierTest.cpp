// The campaign classification: keyword lists tested in their order, substrings of the ASCII-lower-cased name.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Engine/Core/Node.h"
#include "Quarn/Attribution/CampaignClassifier.h"
#include "Quarn/Attribution/QuarnAttribution.h"
#include "Support/EngineTest.h"

namespace {

using Quarn::Attribution::ECampaignType;

class CampaignClassifierTest : public TestSupport::EngineTest {};

TEST_F(CampaignClassifierTest, EachNameGetsTheTypeOfTheFirstListItMatches) {
  const auto* client = Engine::Node::Create("QuarnAttribution")->AddComponent<Quarn::Attribution::QuarnAttribution>();
  const auto keywords = client->Keywords();
  struct Case {
    std::optional<std::string> name;
    ECampaignType expected;
  };
  const std::vector<Case> cases = {
      {std::nullopt, ECampaignType::Organic},
      {"", ECampaignType::Organic},
      {"   ", ECampaignType::Organic},
      {"\t\r\n", ECampaignType::Organic},
      {"\u00a0\u3000", ECampaignType::Organic},  // Unicode blanks are white space too
      {"summer_blended_gg", ECampaignType::Blended},  // the blended list is tested before "gg"
      {"HYBRID_promo", ECampaignType::Blended},
      {"bld_iap", ECampaignType::Blended},
      {"promo_iap_gg", ECampaignType::Iap},  // before the Google list
      {"Diversity_IAP", ECampaignType::Iap},
      {"summer_gg_us", ECampaignType::Google},
      {"egg_hunt", ECampaignType::Google},  // a substring inside a word still matches
      {"gg_br_2024", ECampaignType::Ads},
      {"GG_MX", ECampaignType::Ads},
      {"TapJoy_offerwall", ECampaignType::Tapjoy},
      {"organic", ECampaignType::Organic},
      {"Organic_Search", ECampaignType::Organic},
      {"social_us", ECampaignType::Ads},
      {"\u0130AP_sale", ECampaignType::Ads},  // only ASCII letters are lower-cased: this is not "iap"
      {"\uff27\uff27_us", ECampaignType::Ads},  // full-width letters are not "gg"
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Quarn::Attribution::ClassifyCampaign(c.name, keywords), c.expected) << (c.name ? *c.name : "<none>");
  }
}

}  // namespace
