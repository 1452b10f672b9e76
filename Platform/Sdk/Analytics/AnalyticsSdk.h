// The simulated analytics and remote-configuration SDK: a believable local service in place of a vendor's.
//
// - Requests (dependency check, fetch, activate, installation id) never complete inside the call that asked:
//   each completion is queued and runs inside Pump, which the frame loop calls once per frame with the
//   frame's real time, after the request's scripted latency has passed in pumped time. The dependency
//   check may be scripted to complete on a background thread instead.
// - Events, user properties and the user id are appended to analytics.jsonl in the data folder.
// - Remote values come from a local JSON file (RemoteValuesFile); the installation id is made once per
//   data folder (InstallationId).
// - Every outcome and latency follows a SimulationSettings script, seeded and deterministic.
// The operations are safe from any thread; Pump belongs to the frame thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Sdk/CompletionQueue.h"
#include "Platform/Sdk/Analytics/EDependencyStatus.h"
#include "Platform/Sdk/Analytics/Parameter.h"
#include "Platform/Sdk/Analytics/RemoteConfigSdk.h"
#include "Platform/Sdk/Analytics/SimulationSettings.h"
#include "Platform/Sdk/Analytics/TaskResult.h"
#include "Platform/Sdk/Analytics/WorkerThread.h"
#include "Platform/Sdk/JsonLinesLog.h"

namespace Platform::Sdk::Analytics {

class AnalyticsSdk {
 public:
  // Event, parameter and user-property names: a letter, then letters, digits or '_', at most this long.
  static constexpr std::size_t MAX_NAME_LENGTH = 40;
  static constexpr std::size_t MAX_USER_ID_LENGTH = 256;
  static constexpr const char* LOG_FILE_NAME = "analytics.jsonl";

  // An empty folder means the platform's data folder, asked at each use.
  explicit AnalyticsSdk(SimulationSettings settings = {}, std::filesystem::path dataFolder = {});
  // Pending completions are dropped unrun; a background completion already running is waited for.
  ~AnalyticsSdk();
  AnalyticsSdk(const AnalyticsSdk&) = delete;
  AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

  // The instance the game's services share, made on first use with the script of the settings asset
  // AnalyticsSimulation (the defaults when there is none). Destroyed with the static state.
  static AnalyticsSdk& Default();

  // Replaces the script (and reseeds the latency jitter); requests already made keep their own.
  void SetSimulation(SimulationSettings settings);
  SimulationSettings Simulation() const;

  // Checks whether the service can work here; the completion gets the scripted status.
  void CheckAndFixDependenciesAsync(std::function<void(EDependencyStatus)> onDone);

  // Reports go straight to the log file, whatever the dependency check answered: callers gate on it.
  // A refused name logs an error: an event so named is dropped, a parameter so named is left out of its
  // event. A later parameter of the same name replaces an earlier one.
  void LogEvent(std::string_view name, const std::vector<Parameter>& parameters = {});
  void SetUserProperty(std::string_view name, std::string_view value);
  void SetUserId(std::string_view id);

  // The installation id of the data folder, made and stored at the first request there.
  void GetInstallationIdAsync(std::function<void(const TaskResultOf<std::string>&)> onDone);

  // The remote-configuration instance, or null while the script holds it back.
  RemoteConfigSdk* RemoteConfig();

  // Frame thread, once per frame: advances the SDK's clock and runs the completions that are due.
  void Pump(double elapsedSeconds);
  std::size_t PendingCount() const;
  // Blocks until the completions handed to the background thread have run. Never from that thread.
  void WaitForBackgroundCompletions();
  std::thread::id BackgroundThreadId() const { return _worker.Id(); }

  std::filesystem::path DataFolderPath() const;
  static bool IsValidName(std::string_view name);

 private:
  friend class RemoteConfigSdk;

  double NextLatency(double baseSeconds);
  CompletionQueue& Queue() { return _queue; }
  bool CheckName(std::string_view what, std::string_view name) const;

  mutable std::mutex _mutex;
  SimulationSettings _settings;
  std::mt19937 _random;
  std::filesystem::path _dataFolder;
  std::optional<std::string> _installationId;
  CompletionQueue _queue{"Analytics SDK"};
  JsonLinesLog _log;
  RemoteConfigSdk _remoteConfig;
  WorkerThread _worker;  // last, so it stops first: its completions may still call into the SDK
};

}  // namespace Platform::Sdk::Analytics
