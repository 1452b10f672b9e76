// The "booster_track" record: a booster bought or used.
#pragma once

#include <optional>
#include <string>

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingFlags.h"

namespace TolpaArrow::Analytics {

// Carries one booster movement: which booster, how many, where, and whether it came in or went
// out. Fields() puts the event name first and the members after it, and those left unset are
// dropped when the event is built.
struct Feature_BOOSTER_TRACK {
  static constexpr const char* EVENT_NAME = "booster_track";

  std::optional<std::string> placement;
  TrackInOut action_name = TrackInOut::NONE;
  TrackAction action_type = TrackAction::NONE;
  std::optional<std::string> booster_name;
  // Held as text, so a count of 0 is sent as "0" and only an empty optional is left out.
  std::optional<std::string> value;

  TrackingFields Fields() const {
    return {{"eventName", EVENT_NAME}, TrackingField::Of("placement", placement),
            TrackingField::Of("action_name", action_name), TrackingField::Of("action_type", action_type),
            TrackingField::Of("booster_name", booster_name), TrackingField::Of("value", value)};
  }
};

}  // namespace TolpaArrow::Analytics
