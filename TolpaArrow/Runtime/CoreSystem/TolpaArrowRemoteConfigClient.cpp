// The game's remote-configuration client.
#include "TolpaArrow/Runtime/CoreSystem/TolpaArrowRemoteConfigClient.h"

#include <memory>
#include <stdexcept>

#include "Engine/Core/Debug.h"
#include "Engine/Core/Ref.h"
#include "Quarn/AnalyticsModule/FetchCompletion.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "TolpaArrow/Runtime/CoreSystem/Global.h"

namespace TolpaArrow {

namespace Sdk = Platform::Sdk::Analytics;

// Registered before the fetch begins, so callers can find the interface early; until the data is
// fetched they get no value from GetRemoteText.
void TolpaArrowRemoteConfigClient::Awake() { Quarn::ServiceLocator::Global().Register<ITolpaArrowRemoteConfig>(this); }

void TolpaArrowRemoteConfigClient::Start() { StartRoutine(WaitForAnalytics()); }

// Waits, finds the service, starts the fetch, and asks for the installation id once the fetch has
// reported back.
Engine::Routine TolpaArrowRemoteConfigClient::WaitForAnalytics() {
  co_await Engine::Delay(START_DELAY_MS);
  auto& sdk = Sdk::AnalyticsSdk::Default();
  if (!sdk.RemoteConfig()) {
    Engine::Debug::LogError("RemoteConfig is not initialized.");
    // One more chance for the service to appear: the second look comes after two delays, 6000 ms
    // in total.
    co_await Engine::Delay(START_DELAY_MS);
  }
  _remoteConfig = sdk.RemoteConfig();
  // Ends the routine as an unobserved failure; the data then never counts as fetched.
  if (!_remoteConfig) throw std::runtime_error("RemoteConfig is not initialized: the fetch cannot start.");

  Engine::Ref<TolpaArrowRemoteConfigClient> self(this);
  // Shared between the routine and the callback, so the flag stays valid whichever of them ends
  // first.
  auto handedOver = std::make_shared<bool>(false);
  _remoteConfig->FetchAsync(0, [self, handedOver](const Sdk::TaskResult& fetch) {
    *handedOver = true;
    if (TolpaArrowRemoteConfigClient* client = self.Get()) client->FetchComplete(fetch);
  });
  // The flag says only that the fetch reported back, whatever its result, so the installation id
  // is requested after a failed fetch too.
  auto fetched = Engine::WaitUntil([handedOver] { return *handedOver; });
  co_await fetched;
  sdk.GetInstallationIdAsync(&TolpaArrowRemoteConfigClient::InstallationIdComplete);
}

void TolpaArrowRemoteConfigClient::FetchComplete(const Sdk::TaskResult& fetch) {
  Engine::Ref<TolpaArrowRemoteConfigClient> self(this);
  // Look-ups open only when this completion callback runs, not when the fetch result arrives. The
  // reference guards against the client being destroyed in between.
  Quarn::AnalyticsModule::FetchCompletion::Complete(*_remoteConfig, fetch, [self] {
    if (TolpaArrowRemoteConfigClient* client = self.Get()) client->_isDataFetched = true;
  });
}

void TolpaArrowRemoteConfigClient::InstallationIdComplete(const Sdk::TaskResultOf<std::string>& result) {
  if (!result.IsCompleted()) {
    Engine::Debug::LogError("Failed to get Installation ID: " + result.error);
    return;
  }
  Engine::Debug::Log("Installation ID: " + result.value);
  // Only into globals that exist: creating them here would start the game's data at a random moment.
  if (TolpaArrow::Global* global = TolpaArrow::Global::Existing()) global->installationId = result.value;
}

std::optional<std::string> TolpaArrowRemoteConfigClient::GetRemoteText(std::string_view key) {
  if (!_isDataFetched) return std::nullopt;
  try {
    Sdk::RemoteConfigSdk* remoteConfig = Sdk::AnalyticsSdk::Default().RemoteConfig();
    if (!remoteConfig) return std::nullopt;
    auto value = remoteConfig->GetValue(key);
    // An empty remote text counts as no value, so the caller cannot tell it from a missing key.
    if (!value || value->text.empty()) return std::nullopt;
    return std::move(value->text);
  } catch (const std::exception&) {
    return std::nullopt;  // a failing service answers the caller's default, silently
  }
}

}  // namespace TolpaArrow
