// How every client of the remote-configuration SDK ends its fetch: one line for the fetch's outcome, then
// the activation, whose end (whatever its outcome) counts the data as fetched.
#pragma once

#include <functional>

#include "Platform/Sdk/Analytics/RemoteConfigSdk.h"
#include "Platform/Sdk/Analytics/TaskResult.h"

namespace Quarn::AnalyticsModule {

class FetchCompletion {
 public:
  // Logs "Fetch canceled.", "Fetch encountered an error." or "Fetch completed successfully!" (tested in that
  // order) and activates; when the activation ends, logs "Activate completed successfully!" and runs
  // `onActivated`. A failed fetch or activation still ends so, so that nobody waits forever: look-ups then
  // answer from the values in force.
  static void Complete(Platform::Sdk::Analytics::RemoteConfigSdk& remoteConfig,
                       const Platform::Sdk::Analytics::TaskResult& fetch, std::function<void()> onActivated);
};

}  // namespace Quarn::AnalyticsModule
