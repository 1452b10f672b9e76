// The "hard_currency" record; declared for the event vocabulary, nothing in the game sends it.
#pragma once

#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

// Carries one hard-currency movement, with its direction, amount and place, and Fields() flattens
// it for TrackerController::ToEvent, which drops unset members.
struct Feature_HARD_CURRENCY {
  static constexpr const char* EVENT_NAME = "hard_currency";

  // The direction has its own field, apart from the amount in value.
  TrackInOut action_name = TrackInOut::NONE;
  TrackAction action_type = TrackAction::NONE;
  std::optional<std::string> currency;
  std::optional<std::string> placement;
  std::optional<std::string> value;
  std::optional<std::string> group_placement;

  TrackingFields Fields() const {
    // The event name leads because the first value left names the event; the parameters keep the
    // order listed here.
    return {{"eventName", EVENT_NAME},
            TrackingField::Of("action_name", action_name),
            TrackingField::Of("action_type", action_type),
            TrackingField::Of("currency", currency),
            TrackingField::Of("placement", placement),
            TrackingField::Of("value", value),
            TrackingField::Of("group_placement", group_placement)};
  }
};

}  // namespace TolpaArrow::Analytics
