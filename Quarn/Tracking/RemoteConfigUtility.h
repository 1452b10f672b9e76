// Guarded static access to the SDK's remote-configuration service, and a bounded wait for its data.
#pragma once

#include <string>
#include <string_view>

#include "Engine/Core/Routine.h"

namespace Quarn {

class RemoteConfigUtility {
 public:
  static constexpr double WAIT_LIMIT_SECONDS = 20;
  static constexpr double WAIT_STEP_SECONDS = 1;

  // Whether a remote-configuration service is registered (no log line).
  static bool Exist();
  // The service's value; without a service an error line and `defaultValue`.
  static std::string GetRemoteConfigData(std::string_view key, std::string_view defaultValue);
  // Ends once the data is fetched or after 20 s of real time, checking at once and then every real second.
  // Ends the same way either way: callers ask IsDataFetched afterwards. Start it on a component.
  static Engine::Routine WaitForRemoteConfig();
};

}  // namespace Quarn
