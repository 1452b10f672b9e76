// The SDK's analytics and remote-configuration wrapper.
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"

#include <exception>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Platform/Format.h"
#include "Quarn/AnalyticsModule/AnalyticsEcho.h"
#include "Quarn/AnalyticsModule/FetchCompletion.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/TestEnvironment.h"

namespace Quarn::AnalyticsModule {

namespace Sdk = Platform::Sdk::Analytics;

// Runs a chain of asynchronous steps: Start asks for the dependency check, DependencyComplete sets
// the SDK pointers and starts the fetch, and FetchComplete activates the data and sets the flag
// that opens GetRemoteConfigData. LogEvent and SetUserProperty need only the first step, so events
// can go out while look-ups still answer their defaults. A status that arrives on another thread
// waits in the shared HandOver until Update takes it.
void QuarnAnalytics::Awake() {
  ServiceLocator::Global().Register<IAnalyticsTracking>(this);
  ServiceLocator::Global().Register<IRemoteConfig>(this);
}

void QuarnAnalytics::Start() {
  _frameThread = std::this_thread::get_id();
  // The check may end after the component is gone, so the callback owns a copy of the thread id
  // and a share of the HandOver, and reaches the component only through the Ref, tested for null
  // on the frame thread.
  Engine::Ref<QuarnAnalytics> self(this);
  const std::thread::id frameThread = _frameThread;
  std::shared_ptr<HandOver> handOver = _handOver;
  Sdk::AnalyticsSdk::Default().CheckAndFixDependenciesAsync([self, frameThread, handOver](Sdk::EDependencyStatus status) {
    if (std::this_thread::get_id() != frameThread) {
      // Off the frame thread nothing of the component is touched: Update picks the status up.
      std::lock_guard lock(handOver->mutex);
      handOver->status = status;
      return;
    }
    if (QuarnAnalytics* analytics = self.Get()) analytics->DependencyComplete(status);
  });
}

void QuarnAnalytics::Update() {
  std::optional<Sdk::EDependencyStatus> status;
  {
    std::lock_guard lock(_handOver->mutex);
    // Swapping with an empty optional takes the status and clears the slot in one step, so a
    // status is handled once. The inner block ends the lock before DependencyComplete runs, so SDK
    // calls made there do not hold the mutex.
    status.swap(_handOver->status);
  }
  if (status) DependencyComplete(*status);
}

void QuarnAnalytics::DependencyComplete(Sdk::EDependencyStatus status) {
  if (status != Sdk::EDependencyStatus::Available) {
    Engine::Debug::LogError(
        Platform::Format("Could not resolve all analytics dependencies: {0}", Sdk::DependencyStatusName(status)));
    return;
  }
  // LogEvent and SetUserProperty test only this flag before they use _app, so the two must be set
  // together. Both come before the remote configuration check, so events still work when its
  // instance is missing.
  _isAnalyticsReady = true;
  _app = &Sdk::AnalyticsSdk::Default();
  _remoteConfig = _app->RemoteConfig();
  if (!_remoteConfig) {
    // The service's values cannot be fetched without its instance; look-ups answer their defaults.
    Engine::Debug::LogError("RemoteConfig is not initialized.");
    return;
  }
  Engine::Ref<QuarnAnalytics> self(this);
  _remoteConfig->FetchAsync(0, [self](const Sdk::TaskResult& fetch) {
    if (QuarnAnalytics* analytics = self.Get()) analytics->FetchComplete(fetch);
  });
}

void QuarnAnalytics::FetchComplete(const Sdk::TaskResult& fetch) {
  Engine::Ref<QuarnAnalytics> self(this);
  // The pointer needs no test here: this method is called only from the callback of a fetch
  // started on that same instance.
  FetchCompletion::Complete(*_remoteConfig, fetch, [self] {
    if (QuarnAnalytics* analytics = self.Get()) analytics->_isDataFetched = true;
  });
}

void QuarnAnalytics::LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) {
  if (!_isAnalyticsReady) return;
  _app->LogEvent(eventName, parameters);
  if (TestEnvironment::IsTestEnvironment()) Engine::Debug::Log(AnalyticsEcho::Format(eventName, parameters));
}

void QuarnAnalytics::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
  if (!_isAnalyticsReady) return;
  _app->SetUserProperty(propertyName, propertyValue);
}

std::string QuarnAnalytics::GetRemoteConfigData(std::string_view key, std::string_view defaultValue) {
  if (!_isDataFetched || !_remoteConfig) return std::string(defaultValue);
  try {
    std::string error;
    const auto value = _remoteConfig->GetValue(key, &error);
    if (!value) {
      Engine::Debug::LogError("Error getting data: " + error);
      return std::string(defaultValue);
    }
    // An empty text counts as no value, so a remote entry cannot replace a non-empty default with
    // an empty text.
    return value->text.empty() ? std::string(defaultValue) : value->text;
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("Error getting data: ") + e.what());
    return std::string(defaultValue);
  }
}

}  // namespace Quarn::AnalyticsModule
