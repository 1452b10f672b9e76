// The "audience_track" record: the audience a campaign put the player in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"

namespace TolpaArrow::Analytics {

// Carries the campaign, the audience and whether it was started or switched, and Fields() lists
// them after the event name for TrackerController::ToEvent. Members left unset do not reach the
// SDK.
struct Feature_AUDIENCE_TRACK {
  static constexpr const char* EVENT_NAME = "audience_track";
  enum class ActionName : std::int32_t { NONE = 0, _start = 1, _switch = 2 };

  std::optional<std::string> campaign_name;
  std::optional<std::string> audience_name;
  ActionName action_name = ActionName::NONE;

  // Defined below, once the names of its enumerations are declared.
  TrackingFields Fields() const;
};

}  // namespace TolpaArrow::Analytics

// These texts are the values sent, so changing one changes the reported data.
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::Feature_AUDIENCE_TRACK::ActionName,
                 {TolpaArrow::Analytics::Feature_AUDIENCE_TRACK::ActionName::NONE, "NONE"},
                 {TolpaArrow::Analytics::Feature_AUDIENCE_TRACK::ActionName::_start, "_start"},
                 {TolpaArrow::Analytics::Feature_AUDIENCE_TRACK::ActionName::_switch, "_switch"});

inline TolpaArrow::Analytics::TrackingFields TolpaArrow::Analytics::Feature_AUDIENCE_TRACK::Fields() const {
  // The event name has to lead the list. Campaign "A", audience "B" and _start give
  // "audience_track" with campaign_name=A, audience_name=B, action_name=_start.
  return {{"eventName", EVENT_NAME}, TrackingField::Of("campaign_name", campaign_name),
          TrackingField::Of("audience_name", audience_name), TrackingField::Of("action_name", action_name)};
}
