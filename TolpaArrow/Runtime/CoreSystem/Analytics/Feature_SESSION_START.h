// The "session_start" record (its event name only); nothing in the game sends it.
#pragma once

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"

namespace TolpaArrow::Analytics {

struct Feature_SESSION_START {
  static constexpr const char* EVENT_NAME = "session_start";
  TrackingFields Fields() const { return {{"eventName", EVENT_NAME}}; }
};

}  // namespace TolpaArrow::Analytics
