// The SDK's analytics and remote-configuration service on the analytics SDK: events, user properties and
// text values by key, after its own dependency check, fetch and activation.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"
#include "Quarn/Tracking/IRemoteConfig.h"

namespace Quarn::AnalyticsModule {

// Registers itself under both interfaces when created. Until the dependency check has passed, events and
// user properties are dropped, not queued; a failed check leaves it so for the run (no retry, no fetch).
class QuarnAnalytics : public Engine::Component, public IAnalyticsTracking, public IRemoteConfig {
 public:
  using IAnalyticsTracking::LogEvent;
  void LogEvent(std::string_view eventName, const AnalyticsParameters& parameters) override;
  void SetUserProperty(std::string_view propertyName, std::string_view propertyValue) override;

  bool IsDataFetched() const override { return _isDataFetched; }
  // `defaultValue` before the data is fetched, for an undefined or empty value, and when the look-up fails.
  std::string GetRemoteConfigData(std::string_view key, std::string_view defaultValue) override;

  bool IsAnalyticsReady() const { return _isAnalyticsReady; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // A dependency status that arrived on another thread, kept for the frame thread.
  struct HandOver {
    std::mutex mutex;
    std::optional<Platform::Sdk::Analytics::EDependencyStatus> status;
  };

  void DependencyComplete(Platform::Sdk::Analytics::EDependencyStatus status);
  void FetchComplete(const Platform::Sdk::Analytics::TaskResult& fetch);

  bool _isAnalyticsReady = false;
  bool _isDataFetched = false;
  Platform::Sdk::Analytics::AnalyticsSdk* _app = nullptr;
  Platform::Sdk::Analytics::RemoteConfigSdk* _remoteConfig = nullptr;
  std::thread::id _frameThread;
  std::shared_ptr<HandOver> _handOver = std::make_shared<HandOver>();
};

}  // namespace Quarn::AnalyticsModule

TOLPA_TYPE_NAME(Quarn::AnalyticsModule::QuarnAnalytics, "Quarn.AnalyticsModule", "QuarnAnalytics");
