// One event callback of the attribution SDK, with its texts as the console shows them.
#pragma once

#include <string>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"

namespace Quarn::Attribution {

struct EventWithStatus {
  std::string EventToken;
  std::string Timestamp;  // as the SDK gives it
  bool IsSuccess = false;
  std::string Message;
  Platform::Json::Value JsonResponse = Platform::Json::Value::object();  // the server's answer; may be null

  // Rich-text markup of the console.
  std::string Status() const;
  std::string TokenFormatted() const;
  std::string TimeFormatted() const;
  std::string MessageFormatted() const;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::EventWithStatus, "Quarn.Attribution", "EventWithStatus");
