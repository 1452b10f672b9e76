// The end of a remote-configuration fetch.
#include "Quarn/AnalyticsModule/FetchCompletion.h"

#include <utility>

#include "Engine/Core/Debug.h"

namespace Quarn::AnalyticsModule {

namespace Sdk = Platform::Sdk::Analytics;

// Logs how the fetch ended, then activates in every case, because the three branches choose only
// the log line. The activation's result is ignored. The callback is moved into the lambda so that
// it outlives this call, and an empty one is skipped.
void FetchCompletion::Complete(Sdk::RemoteConfigSdk& remoteConfig, const Sdk::TaskResult& fetch,
                               std::function<void()> onActivated) {
  if (fetch.IsCancelled()) {
    Engine::Debug::Log("Fetch canceled.");
  } else if (fetch.IsFaulted()) {
    Engine::Debug::Log("Fetch encountered an error.");
  } else {
    Engine::Debug::Log("Fetch completed successfully!");
  }
  remoteConfig.ActivateAsync([onActivated = std::move(onActivated)](const Sdk::TaskResultOf<bool>&) {
    Engine::Debug::Log("Activate completed successfully!");
    if (onActivated) onActivated();
  });
}

}  // namespace Quarn::AnalyticsModule
