// The remote-configuration side of the simulated SDK: fetch, activate and text look-ups by key.
// Fetched values wait unseen until an activation puts them in force.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Sdk/Analytics/RemoteValue.h"
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"
#include "Platform/Sdk/Analytics/TaskResult.h"

namespace Platform::Sdk::Analytics {

class AnalyticsSdk;

class RemoteConfigSdk {
 public:
  RemoteConfigSdk(const RemoteConfigSdk&) = delete;
  RemoteConfigSdk& operator=(const RemoteConfigSdk&) = delete;

  // Fetches the values (the script's, else the values file's) without putting them in force. Within
  // `maxCacheAgeSeconds` of a successful fetch the held values are served again and no file is read.
  // A missing or malformed file logs an error and faults. The outcome and latency come from the script
  // as it stands at this call; the completion runs in a later Pump.
  void FetchAsync(double maxCacheAgeSeconds, std::function<void(const TaskResult&)> onDone);

  // Puts the fetched values in force. Completed with true when that changed them, false when nothing new
  // was fetched; a faulted or cancelled activation leaves the values in force as they were.
  void ActivateAsync(std::function<void(const TaskResultOf<bool>&)> onDone);

  // The text in force for the key; an undefined key answers an empty text of source Static. Nullopt with
  // the reason in `error` when the script makes look-ups fail.
  std::optional<RemoteValue> GetValue(std::string_view key, std::string* error = nullptr) const;

  // How many values are in force.
  std::size_t ActiveCount() const;

 private:
  friend class AnalyticsSdk;
  explicit RemoteConfigSdk(AnalyticsSdk& owner) : _owner(owner) {}

  void FinishFetch(const std::optional<RemoteValueMap>& scripted, double maxCacheAgeSeconds, TaskResult& result);
  bool FinishActivate();

  AnalyticsSdk& _owner;
  mutable std::mutex _mutex;
  std::optional<RemoteValueMap> _fetched;  // fetched, not yet in force
  RemoteValueMap _active;
  std::optional<double> _lastFetchTime;
};

}  // namespace Platform::Sdk::Analytics
