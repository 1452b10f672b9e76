// The ad opportunities: per ad format the current one (a fresh id whenever the ad module begins to wait
// for an ad of that format) and the "ad_track" records of its own steps.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "Platform/Reflection/EnumNames.h"
#include "Quarn/AdTypes.h"

namespace Quarn {

// Only Loading and LoadSuccess are ever assigned.
enum class EOptStatus : std::int32_t { Loading = 0, LoadSuccess = 1, ShowSuccess = 2, ShowFail = 3 };

struct OptData {
  std::string ID;
  EOptStatus Status = EOptStatus::Loading;
};

class AdTrack {
 public:
  // At most one current opportunity per format, for the whole run; the ad module reads it directly.
  static std::map<EAdFormat, OptData>& OptMap();

  // A new id for the format, replacing any earlier opportunity, and its "opportunity" record.
  static void StartOpportunity(EAdFormat adFormat);
  // The format's opportunity has loaded: one "sdk_success" record per opportunity.
  static void OpportunitySuccess(EAdFormat adFormat);
  // A show that failed because no ad was ready: a "show_fail" record with the texts "not_ready".
  static void TrackAdShowFailNotReadyEvent(std::string_view position, EAdFormat adFormat);
};

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::EOptStatus, {Quarn::EOptStatus::Loading, "Loading"}, {Quarn::EOptStatus::LoadSuccess, "LoadSuccess"},
                 {Quarn::EOptStatus::ShowSuccess, "ShowSuccess"}, {Quarn::EOptStatus::ShowFail, "ShowFail"});
