// A remotely tunable value: its key, default and current value, resolved once per run from the remote
// service, the value cached by an earlier run, or the default, and cached again under the key.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "TolpaArrow/Runtime/CoreSystem/IRemoteConfigEntry.h"
#include "TolpaArrow/Runtime/CoreSystem/ITolpaArrowRemoteConfig.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteValueText.h"

namespace TolpaArrow {

template <RemoteValueType T>
class RemoteConfigEntry : public IRemoteConfigEntry {
 public:
  // The remote key, and the preference key of the cached value.
  std::string key;
  bool fetch = true;
  T defaultValue{};
  // The asset's stored value until the pass runs.
  T value{};

  // A text that does not convert counts as absent: the next tier answers, and the reason is logged.
  // Throws the locator's ArgumentException when no game remote-configuration service is registered.
  void Fetch() override {
    if (!fetch) {
      value = defaultValue;
      return;
    }
    ITolpaArrowRemoteConfig* service = Quarn::ServiceLocator::Global().Get<ITolpaArrowRemoteConfig>();
    auto& store = Platform::Prefs::Store();
    std::optional<std::string> cached;
    if (store.HasKey(key)) cached = store.GetString(key);
    value = Resolve(cached, service->GetRemoteText(key));
    store.SetString(key, ToString(false));
  }

  bool FetchEnabled() const override { return fetch; }

  // The tiers, given the cached text (none when the store lacks the key) and the remote text (none when
  // the service has no value). Only used while `fetch` is on.
  T Resolve(const std::optional<std::string>& cachedText, const std::optional<std::string>& remoteText) const {
    T fallback = defaultValue;
    bool fromCache = false;
    if (cachedText) {
      std::string error;
      if (auto parsed = RemoteValueText::Parse<T>(*cachedText, &error)) {
        fallback = std::move(*parsed);
        fromCache = true;
      } else {
        Platform::Log::Error("Tunable value '" + key + "': the cached text is unusable, the default stands in. " + error);
      }
    }
    if (!remoteText) return fallback;
    std::string error;
    if (auto parsed = RemoteValueText::Parse<T>(*remoteText, &error)) return std::move(*parsed);
    Platform::Log::Error("Tunable value '" + key + "': the remote text is unusable, the " +
                         (fromCache ? "cached value" : "default") + " stands in. " + error);
    return fallback;
  }

  // The text of the current value, as it is cached ("True"/"False", decimal, text, compact JSON).
  std::string ToString(bool /*prettyPrint*/ = false) const { return RemoteValueText::Print(value); }

  void ClearCache() {
    auto& store = Platform::Prefs::Store();
    if (store.HasKey(key)) store.DeleteKey(key);
  }

  void Print(bool /*prettyPrint*/ = false) const {}
};

}  // namespace TolpaArrow

template <typename T>
struct Platform::Json::Schema<TolpaArrow::RemoteConfigEntry<T>> {
  using E = TolpaArrow::RemoteConfigEntry<T>;
  static constexpr auto members = std::make_tuple(Field("key", &E::key), Field("fetch", &E::fetch),
                                                  Field("defaultValue", &E::defaultValue), Field("value", &E::value));
};
