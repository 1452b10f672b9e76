// Static forwarders to the live analytics controller; nothing in the game uses them.
#pragma once

#include "TolpaArrow/Runtime/CoreSystem/Analytics/ML_EVENT_TYPE.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/TrackerController.h"
#include "TolpaArrow/Runtime/CoreSystem/Analytics/USER_PROPERTIES.h"

namespace TolpaArrow::Analytics {

class Tracker {
 public:
  template <typename Record>
  static void LogEvent(const Record& record) {
    if (TrackerController* controller = TrackerController::Instance()) controller->LogEvent(record);
  }
  static void SetUserProperties(const USER_PROPERTIES& record) {
    if (TrackerController* controller = TrackerController::Instance()) controller->SetUserProperties(record);
  }
  // Sends nothing.
  static void LogEventML(ML_EVENT_TYPE) {}
};

}  // namespace TolpaArrow::Analytics
