// The "app_remove" record (its event name only); nothing in the game sends it.
#pragma once

#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackingField.h"

namespace TolpaArrow::Analytics {

struct Feature_APP_REMOVE {
  static constexpr const char* EVENT_NAME = "app_remove";
  TrackingFields Fields() const { return {{"eventName", EVENT_NAME}}; }
};

}  // namespace TolpaArrow::Analytics
