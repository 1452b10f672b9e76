// The log text that echoes a sent analytics event in test environments.
#pragma once

#include <string>
#include <string_view>

#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn::AnalyticsModule {

class AnalyticsEcho {
 public:
  // "[Analytics] LogEvent: <name>", "Parameters:", then "  <name> : <value>" per parameter, one a line.
  static std::string Format(std::string_view eventName, const AnalyticsParameters& parameters);
  // A parameter value as the echo writes it: none as "null", texts as they are, numbers in their shortest
  // decimal text, a map as "{ key: value, ... }" and a list of maps as "[ {...}, ... ]" (empty: "{  }", "[  ]").
  static std::string FormatValue(const AnalyticsParameter::Value& value);
};

}  // namespace Quarn::AnalyticsModule
