// The SDK's analytics service: events with parameters, analytics records and user properties.
#pragma once

#include <string_view>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/IGlobalService.h"
#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn {

class IAnalyticsTracking : public IGlobalService<IAnalyticsTracking> {
 public:
  virtual void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) = 0;
  // Shared by every implementer: the record's name with its parameters.
  virtual void LogEvent(const ITrackingScript& trackingElement) {
    LogEvent(trackingElement.EventName(), trackingElement.Parameters());
  }
  virtual void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IAnalyticsTracking, "Quarn", "IAnalyticsTracking");
