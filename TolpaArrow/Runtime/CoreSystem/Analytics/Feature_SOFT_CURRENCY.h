// The "soft_currency" record: coins in or out.
#pragma once

#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

// Carries one coin movement with its amount, source and direction, and Fields() flattens it for
// TrackerController::ToEvent, which leaves out unset members.
struct Feature_SOFT_CURRENCY {
  static constexpr const char* EVENT_NAME = "soft_currency";

  // The amount as signed text; the direction is told separately by action_name.
  std::optional<std::string> value;
  std::optional<std::string> placement;
  std::optional<std::string> group_placement;
  TrackAction action_type = TrackAction::NONE;
  std::optional<std::string> currency;
  TrackInOut action_name = TrackInOut::NONE;

  TrackingFields Fields() const {
    // The event name must lead. A value of "-50" with _out gives "soft_currency" with value=-50
    // and action_name=_out, and no group_placement while that is unset.
    return {{"eventName", EVENT_NAME},
            TrackingField::Of("value", value),
            TrackingField::Of("placement", placement),
            TrackingField::Of("group_placement", group_placement),
            TrackingField::Of("action_type", action_type),
            TrackingField::Of("currency", currency),
            TrackingField::Of("action_name", action_name)};
  }
};

}  // namespace TolpaArrow::Analytics
