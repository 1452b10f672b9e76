// Guarded static access to the SDK's analytics service: calls without a registered service only log.
#pragma once

#include <string_view>

#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn {

class AnalyticsTrackingUtility {
 public:
  // Whether an analytics service is registered; when not, the error "AnalyticsTracking is not initialized"
  // at every such call.
  static bool Exist();
  static void LogEvent(const ITrackingScript& trackingElement);
  static void SetUserProperty(std::string_view propertyName, std::string_view propertyValue);
};

}  // namespace Quarn
