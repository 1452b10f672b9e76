// What the attribution SDK reports about one tracked event, to its success or its failure callback.
#pragma once

#include <string>

#include "Platform/Json/Json.h"

namespace Platform::Sdk::Attribution {

struct EventResponse {
  std::string eventToken;
  std::string message;
  std::string timestamp;  // ISO 8601, UTC
  std::string adid;
  Json::Value jsonResponse = Json::Value::object();  // the server's answer, as it sent it
  bool willRetry = false;  // failures only: whether the SDK sends the event again later
};

}  // namespace Platform::Sdk::Attribution
