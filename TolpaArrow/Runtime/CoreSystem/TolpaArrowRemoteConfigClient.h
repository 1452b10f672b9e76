// The game's remote-configuration client: once per run it waits, fetches and activates the remote values,
// and records the installation id; then it answers typed look-ups.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"
#include "Platform/Reflection/TypeName.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"
#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"

namespace TolpaArrow {

// Registers itself as ITolpaArrowRemoteConfig when created. No step has a time limit: if the service
// never finishes, IsDataFetched stays false and every look-up answers its default.
class TolpaArrowRemoteConfigClient : public Engine::Component, public ITolpaArrowRemoteConfig {
 public:
  static constexpr int START_DELAY_MS = 3000;

  bool IsDataFetched() const override { return _isDataFetched; }
  std::optional<std::string> GetRemoteText(std::string_view key) override;

  template <RemoteValueType T>
  static T GetReturnValue(std::string_view serializedValue) {
    return RemoteValueText::GetReturnValue<T>(serializedValue);
  }

 protected:
  void Awake() override;
  void Start() override;

 private:
  Engine::Routine WaitForAnalytics();
  void FetchComplete(const Platform::Sdk::Analytics::TaskResult& fetch);
  static void InstallationIdComplete(const Platform::Sdk::Analytics::TaskResultOf<std::string>& result);

  bool _isDataFetched = false;  // set once, never cleared
  Platform::Sdk::Analytics::RemoteConfigSdk* _remoteConfig = nullptr;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::TolpaArrowRemoteConfigClient, "TolpaArrow.Runtime.CoreSystem", "TolpaArrowRemoteConfigClient");
