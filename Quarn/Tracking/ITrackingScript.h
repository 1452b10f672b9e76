// An analytics record: an event name and its parameters, ready to be sent as one event.
#pragma once

#include <string>
#include <vector>

#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Analytics/Parameter.h"

namespace Quarn {

using AnalyticsParameter = Platform::Sdk::Analytics::Parameter;
using AnalyticsParameters = std::vector<AnalyticsParameter>;

class ITrackingScript {
 public:
  virtual ~ITrackingScript() = default;
  virtual std::string EventName() const = 0;
  // Built fresh at each call.
  virtual AnalyticsParameters Parameters() const = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::ITrackingScript, "Quarn", "ITrackingScript");
