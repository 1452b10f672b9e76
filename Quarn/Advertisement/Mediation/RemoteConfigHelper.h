// Remote-configuration keys of the floor table and the segments, and the remote default waterfall type.
#pragma once

#include <string_view>

#include "Quarn/Advertisement/Mediation/EWaterfallType.h"

namespace Quarn::Advertisement::Mediation {

struct RemoteConfigHelper {
  static constexpr std::string_view MEDIATION_SEGMENT_PERMISSION_KEY = "mediation_segment_permission";
  static constexpr std::string_view AD_UNIT_FLOOR_TABLE_KEY = "ad_unit_floor_table";
  static constexpr std::string_view DEFAULT_WATERFALL_TYPE_KEY = "default_waterfall_type";

  // "0" is Default, "1" Default1; "-1" (the default), the empty text and anything else None. A text other
  // than "", "-1", "0" or "1" also writes one error line naming the key.
  static EWaterfallType GetDefaultWaterFallType();
  static EWaterfallType ParseDefaultWaterFallType(std::string_view value);
};

}  // namespace Quarn::Advertisement::Mediation
