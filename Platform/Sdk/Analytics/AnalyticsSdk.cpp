// The simulated analytics and remote-configuration SDK's front: scripted requests, reports to the log file.
#include "Platform/Sdk/Analytics/AnalyticsSdk.h"

#include <memory>
#include <utility>

#include "Platform/Format.h"
#include "Platform/Log.h"
#include "Platform/Sdk/Analytics/InstallationId.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/DataFolder.h"

namespace Platform::Sdk::Analytics {
namespace {

constexpr double AVAILABILITY_TOLERANCE = 1e-9;

struct DefaultSlot {
  std::mutex mutex;
  std::unique_ptr<AnalyticsSdk> sdk;
};

void ResetDefault();

// Both statics are made on the first call, so ResetDefault is registered once, and only if the
// default instance was ever asked for.
DefaultSlot& TheDefault() {
  static DefaultSlot slot;
  static StaticStateRegistration registration("Platform.Sdk.Analytics.Default", ResetDefault);
  return slot;
}

// Leaves the slot empty but usable: the next Default() builds a new instance, while references
// handed out earlier are dead.
void ResetDefault() {
  std::unique_ptr<AnalyticsSdk> gone;
  {
    auto& slot = TheDefault();
    std::lock_guard lock(slot.mutex);
    gone = std::move(slot.sdk);
  }
  // Destroyed outside the lock: a background completion that is finishing may still ask for Default().
}

// Plain ASCII ranges, so the locale has no say and bytes of accented letters are refused.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Refused names are shown cut short and with controls masked, so they cannot forge or flood log lines.
std::string Shown(std::string_view text) {
  std::string shown(text.substr(0, 64));
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, count as
  // below 0x20 and be masked.
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text.size() > 64 ? shown + "..." : shown;
}

Json::Value ParameterJson(const Parameter::Value& value);

// Calls ParameterJson for each item, which calls back here for nested maps, so nesting of any
// depth is followed. A repeated key overwrites the earlier entry; an empty map gives {}.
Json::Value MapJson(const ParameterMap& map) {
  Json::Value object = Json::Value::object();
  for (const auto& [key, item] : map) object[key] = ParameterJson(item);
  return object;
}

Json::Value ParameterJson(const Parameter::Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return *number;
  if (const auto* number = std::get_if<double>(&value)) return Json::EncodeDouble(*number);
  if (const auto* map = std::get_if<ParameterMap>(&value)) return MapJson(*map);
  if (const auto* maps = std::get_if<ParameterMapList>(&value)) {
    Json::Value list = Json::Value::array();
    for (const auto& map : *maps) list.push_back(MapJson(map));
    return list;
  }
  return nullptr;  // none
}

}  // namespace

// The initialisers rely on the members' declaration order: _settings comes before _random, which
// reads the seed from the member because the argument has been moved from.
AnalyticsSdk::AnalyticsSdk(SimulationSettings settings, std::filesystem::path dataFolder)
    : _settings(std::move(settings)),
      _random(_settings.seed),
      _dataFolder(std::move(dataFolder)),
      _log([this] { return DataFolderPath(); }, LOG_FILE_NAME, "Analytics log"),
      _remoteConfig(*this) {}

AnalyticsSdk::~AnalyticsSdk() = default;

// The lock makes simultaneous first callers share one instance. It ends with this call, so the
// reference stays good only until ResetDefault runs.
AnalyticsSdk& AnalyticsSdk::Default() {
  auto& slot = TheDefault();
  std::lock_guard lock(slot.mutex);
  if (!slot.sdk) slot.sdk = std::make_unique<AnalyticsSdk>(LoadSimulationSettings());
  return *slot.sdk;
}

// Reseeding restarts the jitter sequence, so the same seed yields the same draws again. The SDK's
// clock, the cached installation id and the remote values are not reset.
void AnalyticsSdk::SetSimulation(SimulationSettings settings) {
  std::lock_guard lock(_mutex);
  _settings = std::move(settings);
  _random.seed(_settings.seed);
}

SimulationSettings AnalyticsSdk::Simulation() const {
  std::lock_guard lock(_mutex);
  return _settings;
}

// Takes _mutex itself, so it must not be called with that lock held. Without jitter no number is
// drawn and the sequence does not advance.
double AnalyticsSdk::NextLatency(double baseSeconds) {
  std::lock_guard lock(_mutex);
  if (_settings.jitterSeconds <= 0) return baseSeconds;
  // Drawn by hand rather than with a distribution, whose results differ between standard libraries.
  const double unit = static_cast<double>(_random()) / 4294967296.0;
  return baseSeconds + unit * _settings.jitterSeconds;
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> onDone) {
  const SimulationSettings script = Simulation();
  const double latency = NextLatency(script.dependencyLatency);
  // The latency is always spent in the queue; a Worker delivery moves to the other thread only
  // once Pump reaches this completion.
  _queue.Post(latency, [this, status = script.dependencyStatus, thread = script.dependencyThread,
                        onDone = std::move(onDone)] {
    if (!onDone) return;
    if (thread == EDeliveryThread::Worker) {
      _worker.Post([status, onDone] { onDone(status); });
    } else {
      onDone(status);
    }
  });
}

// The empty test must come before front(), which is undefined on an empty view. "level_2" passes;
// "2_level" and "_level" do not.
bool AnalyticsSdk::IsValidName(std::string_view name) {
  if (name.empty() || name.size() > MAX_NAME_LENGTH || !IsLetter(name.front())) return false;
  for (char c : name) {
    if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
  }
  return true;
}

bool AnalyticsSdk::CheckName(std::string_view what, std::string_view name) const {
  if (IsValidName(name)) return true;
  Log::Error(Format("Analytics {0} name \"{1}\" is refused: use a letter, then letters, digits or '_', at most {2}",
                    what, Shown(name), MAX_NAME_LENGTH));
  return false;
}

void AnalyticsSdk::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
  if (!CheckName("event", name)) return;
  Json::Value params = Json::Value::object();
  for (const auto& parameter : parameters) {
    // Only the badly named parameter is skipped; the event is still written, with an empty params
    // object if none remain.
    if (CheckName("parameter", parameter.name)) params[parameter.name] = ParameterJson(parameter.value);
  }
  Json::Value fields = Json::Value::object();
  fields["name"] = name;
  fields["params"] = std::move(params);
  _log.Append("event", fields);
}

void AnalyticsSdk::SetUserProperty(std::string_view name, std::string_view value) {
  if (!CheckName("user property", name)) return;
  Json::Value fields = Json::Value::object();
  fields["name"] = name;
  fields["value"] = value;
  _log.Append("user_property", fields);
}

void AnalyticsSdk::SetUserId(std::string_view id) {
  // Length is counted in bytes: 256 pass, 257 are refused. The error gives the length, not the id
  // itself.
  if (id.size() > MAX_USER_ID_LENGTH) {
    Log::Error(Format("Analytics user id of {0} characters is refused: at most {1}", id.size(), MAX_USER_ID_LENGTH));
    return;
  }
  Json::Value fields = Json::Value::object();
  fields["value"] = id;
  _log.Append("user_id", fields);
}

void AnalyticsSdk::GetInstallationIdAsync(std::function<void(const TaskResultOf<std::string>&)> onDone) {
  const SimulationSettings script = Simulation();
  const double latency = NextLatency(script.installationIdLatency);
  _queue.Post(latency, [this, outcome = script.installationIdOutcome, error = script.installationIdError,
                        onDone = std::move(onDone)] {
    TaskResultOf<std::string> result;
    result.status = outcome;
    if (result.IsFaulted()) result.error = error;
    if (result.IsCompleted()) {
      // The lock covers the load as well, so the id is made and cached as one step. A failed load
      // leaves the cache empty, and the next completed request tries again.
      std::lock_guard lock(_mutex);
      if (!_installationId) {
        std::string reason;
        _installationId = InstallationId::LoadOrCreate(DataFolderPath(), &reason);
        if (!_installationId) result = {{ETaskStatus::Faulted, reason}, {}};
      }
      if (_installationId) result.value = *_installationId;
    }
    // Runs after the lock's scope has closed, so the callback may call back into the SDK without
    // deadlock.
    if (onDone) onDone(result);
  });
}

RemoteConfigSdk* AnalyticsSdk::RemoteConfig() {
  const double after = Simulation().remoteConfigAvailableAfter;
  // A negative time withholds the service for as long as that script stands. The tolerance absorbs
  // rounding in summed frame times: ten steps of 0.1 add up to 0.9999999999999999, which should
  // still count as 1.
  if (after < 0 || _queue.Now() + AVAILABILITY_TOLERANCE < after) return nullptr;
  return &_remoteConfig;
}

void AnalyticsSdk::Pump(double elapsedSeconds) { _queue.Pump(elapsedSeconds); }

std::size_t AnalyticsSdk::PendingCount() const { return _queue.PendingCount(); }

// Covers only what Pump has already handed to the worker; a check still waiting in the queue needs
// pumping first.
void AnalyticsSdk::WaitForBackgroundCompletions() { _worker.WaitUntilIdle(); }

// Must not lock _mutex, since GetInstallationIdAsync calls it with that lock held. None is needed:
// _dataFolder is set in the constructor and not changed afterwards.
std::filesystem::path AnalyticsSdk::DataFolderPath() const {
  return _dataFolder.empty() ? DataFolder::Get() : _dataFolder;
}

}  // namespace Platform::Sdk::Analytics
