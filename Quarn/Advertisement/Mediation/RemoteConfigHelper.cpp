// The remote default waterfall type.
#include "Quarn/Advertisement/Mediation/RemoteConfigHelper.h"

#include "Platform/Format.h"
#include "Quarn/AdDebugger.h"
#include "Quarn/Advertisement/Mediation/AdText.h"
#include "Quarn/Tracking/RemoteConfigUtility.h"

namespace Quarn::Advertisement::Mediation {

// Maps the remote text for the default waterfall type to an enum value. The fetch and the parsing
// are separate, so the parser also works on text from elsewhere; a missing remote value arrives as
// "-1" and gives None without an error line.
EWaterfallType RemoteConfigHelper::GetDefaultWaterFallType() {
  return ParseDefaultWaterFallType(RemoteConfigUtility::GetRemoteConfigData(DEFAULT_WATERFALL_TYPE_KEY, "-1"));
}

EWaterfallType RemoteConfigHelper::ParseDefaultWaterFallType(std::string_view value) {
  // The comparison is exact: " 0" or "00" is not "0" and ends as None.
  if (value == "0") return EWaterfallType::Default;
  if (value == "1") return EWaterfallType::Default1;
  if (!value.empty() && value != "-1") {
    AdDebugger::LogError(Platform::Format("Remote value {0} is \"{1}\", not \"-1\", \"0\" or \"1\"; no default waterfall type",
                                          DEFAULT_WATERFALL_TYPE_KEY, AdText::Shown(value)));
  }
  return EWaterfallType::None;
}

}  // namespace Quarn::Advertisement::Mediation
