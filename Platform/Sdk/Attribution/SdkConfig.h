// How the game starts the attribution SDK: its app token, environment, log level and callbacks.
#pragma once

#include <functional>
#include <string>

#include "Platform/Sdk/Attribution/AttributionEnvironment.h"
#include "Platform/Sdk/Attribution/AttributionInfo.h"
#include "Platform/Sdk/Attribution/AttributionLogLevel.h"
#include "Platform/Sdk/Attribution/EventResponse.h"

namespace Platform::Sdk::Attribution {

struct SdkConfig {
  std::string appToken;
  AttributionEnvironment environment = AttributionEnvironment::Production;
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  // Each may be empty. They run on the frame thread, inside the SDK's Pump.
  std::function<void(const EventResponse&)> onEventSuccess;
  std::function<void(const EventResponse&)> onEventFailure;
  std::function<void(const AttributionInfo&)> onAttributionChanged;
};

}  // namespace Platform::Sdk::Attribution
