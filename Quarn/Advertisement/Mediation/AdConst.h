// Remote-configuration keys of the ad module.
#pragma once

#include <string_view>

namespace Quarn::Advertisement::Mediation {

struct AdConst {
  static constexpr std::string_view AD_PROVIDER_KEY = "ad_provider_key";
  static constexpr std::string_view AD_DATA_KEY = "ad_mediation_data";
  static constexpr std::string_view AD_UNIT_BIDFLOOR_DICTIONARY_KEY = "ad_unit_bidfloor_dictionary";
};

}  // namespace Quarn::Advertisement::Mediation
