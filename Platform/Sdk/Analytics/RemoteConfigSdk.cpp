// Fetch, activation and look-ups of the simulated remote-configuration service.
#include "Platform/Sdk/Analytics/RemoteConfigSdk.h"

#include <utility>

#include "Platform/Log.h"
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"

namespace Platform::Sdk::Analytics {

// Moves remote values through two stages: a fetch fills _fetched, an activation moves that into
// _active, and look-ups read _active alone. Both requests copy the owner's script when called and
// do their work later, inside the owner's queue. _mutex guards the maps and the fetch time, and is
// not held while a callback runs.
void RemoteConfigSdk::FetchAsync(double maxCacheAgeSeconds, std::function<void(const TaskResult&)> onDone) {
  const SimulationSettings script = _owner.Simulation();
  const double latency = _owner.NextLatency(script.fetchLatency);
  _owner.Queue().Post(latency, [this, script, maxCacheAgeSeconds, onDone = std::move(onDone)] {
    TaskResult result{script.fetchOutcome, {}};
    if (result.IsFaulted()) result.error = script.fetchError;
    if (result.IsCompleted()) FinishFetch(script.values, maxCacheAgeSeconds, result);
    if (onDone) onDone(result);
  });
}

void RemoteConfigSdk::FinishFetch(const std::optional<RemoteValueMap>& scripted, double maxCacheAgeSeconds,
                                  TaskResult& result) {
  const double now = _owner.Queue().Now();
  {
    std::lock_guard lock(_mutex);
    // Returning here leaves the result completed. With a last fetch at 100 and a maximum age of
    // 60, a fetch at 159 is served from the cache and one at 160 loads again; an age of 0 or less
    // always loads.
    if (maxCacheAgeSeconds > 0 && _lastFetchTime && now - *_lastFetchTime < maxCacheAgeSeconds) return;
  }
  std::string error;
  // Loaded without the lock, so look-ups need not wait for the file. A failure leaves the held
  // values and the fetch time as they were.
  auto values = scripted ? scripted : RemoteValuesFile::Load(&error);
  if (!values) {
    Log::Error(error);
    result = {ETaskStatus::Faulted, error};
    return;
  }
  std::lock_guard lock(_mutex);
  _fetched = std::move(values);
  _lastFetchTime = now;
}

void RemoteConfigSdk::ActivateAsync(std::function<void(const TaskResultOf<bool>&)> onDone) {
  const SimulationSettings script = _owner.Simulation();
  const double latency = _owner.NextLatency(script.activateLatency);
  _owner.Queue().Post(latency, [this, outcome = script.activateOutcome, error = script.activateError,
                                onDone = std::move(onDone)] {
    TaskResultOf<bool> result;
    result.status = outcome;
    if (result.IsFaulted()) result.error = error;
    if (result.IsCompleted()) result.value = FinishActivate();
    if (onDone) onDone(result);
  });
}

bool RemoteConfigSdk::FinishActivate() {
  std::lock_guard lock(_mutex);
  if (!_fetched) return false;
  // Compared before the move empties _fetched. A fetched set equal to the active one is used up
  // all the same and answers false.
  const bool changed = *_fetched != _active;
  // The whole map is replaced, so keys absent from the new set are no longer defined.
  _active = std::move(*_fetched);
  _fetched.reset();
  return changed;
}

std::optional<RemoteValue> RemoteConfigSdk::GetValue(std::string_view key, std::string* error) const {
  // Simulation() takes and releases the owner's lock before this object's lock is taken, so the
  // two are not nested.
  const std::string failure = _owner.Simulation().lookupError;
  if (!failure.empty()) {
    if (error) *error = failure;
    return std::nullopt;
  }
  std::lock_guard lock(_mutex);
  const auto found = _active.find(std::string(key));
  if (found == _active.end()) return RemoteValue{};
  // The source tells a key defined with an empty text (Remote) from an undefined one (Static).
  return RemoteValue{found->second, EValueSource::Remote};
}

std::size_t RemoteConfigSdk::ActiveCount() const {
  std::lock_guard lock(_mutex);
  return _active.size();
}

}  // namespace Platform::Sdk::Analytics
