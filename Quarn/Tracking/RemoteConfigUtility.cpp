// Guarded access to the remote-configuration service.
#include "Quarn/Tracking/RemoteConfigUtility.h"

#include "Engine/Core/Time.h"
#include "Quarn/Debugger.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/IRemoteConfig.h"

namespace Quarn {
namespace {

// The service is looked up through the locator at each use, never cached here, so one registered
// or removed later is noticed at the next call. Reads fall back to the caller's default, and the
// wait is a coroutine that polls the service until its data is fetched or the time limit passes.
constexpr std::string_view NOT_IMPLEMENTED = "RemoteConfig is not exist, please check if you have implemented IRemoteConfig.";

IRemoteConfig* Registered() {
  IRemoteConfig* service = nullptr;
  ServiceLocator::Global().TryGet(service);
  return service;
}

}  // namespace

bool RemoteConfigUtility::Exist() { return Registered() != nullptr; }

std::string RemoteConfigUtility::GetRemoteConfigData(std::string_view key, std::string_view defaultValue) {
  if (IRemoteConfig* service = Registered()) return service->GetRemoteConfigData(key, defaultValue);
  Debugger::LogError(NOT_IMPLEMENTED);
  return std::string(defaultValue);
}

Engine::Routine RemoteConfigUtility::WaitForRemoteConfig() {
  if (!Registered()) {
    Debugger::LogError(NOT_IMPLEMENTED);
    co_return;
  }
  // Fixed once for the whole wait: started at 100 s, it gives up at the first check past 120 s.
  const double deadline = Engine::Time::RealtimeSinceStartup() + WAIT_LIMIT_SECONDS;
  while (true) {
    // Asked again each time: the service found at the start may have gone.
    IRemoteConfig* service = Registered();
    if (service && service->IsDataFetched()) co_return;
    // Tested after the fetch check, so data that has arrived by the last poll still ends the wait
    // without an error line.
    if (Engine::Time::RealtimeSinceStartup() > deadline) {
      Debugger::LogError("RemoteConfig data fetch timeout.");
      co_return;
    }
    co_await Engine::WaitForSecondsRealtime(WAIT_STEP_SECONDS);
  }
}

}  // namespace Quarn
