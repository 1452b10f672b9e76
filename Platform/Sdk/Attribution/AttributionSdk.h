// The simulated attribution SDK: a believable local service in place of a vendor's.
//
// - Start takes the app token, environment, log level and three callbacks. The install's attribution
//   (campaign from the script, none by default) becomes known a scripted while later, and the
//   attribution-changed callback reports it then.
// - Requests (device id, current attribution) and the outcome of each tracked event never complete inside
//   the call that asked: each answer is queued and runs inside Pump, which the frame loop calls once per
//   frame with the frame's real time, after its scripted latency has passed in pumped time.
// - The device id is random, made once per data folder (attribution_device_id) and read back later.
// - What it receives (start, events, ad revenue) is appended to attribution.jsonl in the data folder, one
//   JSON object a line, so a person can read what the game reported.
// Frame thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "Platform/Sdk/CompletionQueue.h"
#include "Platform/Sdk/Attribution/AdRevenue.h"
#include "Platform/Sdk/Attribution/AttributionInfo.h"
#include "Platform/Sdk/Attribution/SdkConfig.h"
#include "Platform/Sdk/Attribution/SimulationSettings.h"
#include "Platform/Sdk/JsonLinesLog.h"

namespace Platform::Sdk::Attribution {

class AttributionSdk {
 public:
  static constexpr const char* LOG_FILE_NAME = "attribution.jsonl";
  static constexpr const char* DEVICE_ID_FILE_NAME = "attribution_device_id";
  // Event tokens: letters and digits, at most this long.
  static constexpr std::size_t MAX_EVENT_TOKEN_LENGTH = 64;

  // An empty folder means the platform's data folder, asked at each use.
  explicit AttributionSdk(std::filesystem::path dataFolder = {}, SimulationSettings settings = {});
  AttributionSdk(const AttributionSdk&) = delete;
  AttributionSdk& operator=(const AttributionSdk&) = delete;

  // The instance the game's services share, made on first use with the script of the settings asset
  // AttributionSimulation (the defaults when there is none). Destroyed with the static state.
  static AttributionSdk& Default();

  // Replaces the script (and reseeds the latency jitter); answers already queued keep their own.
  void SetSimulation(SimulationSettings settings);
  const SimulationSettings& Simulation() const { return _settings; }

  // Records {"kind":"start","app_token","environment","log_level"} and schedules the attribution. A second
  // start is ignored with a warning; an empty app token is refused with an error and nothing starts.
  void Start(SdkConfig config);
  bool IsStarted() const { return _config.has_value(); }

  // The device id, at the next pumps; empty before the start.
  void GetAdid(std::function<void(const std::string&)> onAdid);
  // The attribution known when the answer runs; none before it is known.
  void GetAttribution(std::function<void(const std::optional<AttributionInfo>&)> onAttribution);

  // Records {"kind":"event","event_token"} and answers the success or the failure callback as scripted.
  // An event before the start is dropped with an error; a malformed token is recorded and fails.
  void TrackEvent(std::string_view eventToken);

  // Records {"kind":"ad_revenue","source","revenue","currency","network","ad_unit","placement"}.
  void TrackAdRevenue(const AdRevenue& report);

  // Frame thread, once per frame: advances the SDK's clock and runs the answers that are due.
  void Pump(double elapsedSeconds);
  std::size_t PendingCount() const { return _queue.PendingCount(); }

  std::filesystem::path DataFolderPath() const;
  static bool IsValidEventToken(std::string_view token);

 private:
  double NextLatency(double baseSeconds);
  const std::string& DeviceId();
  AttributionInfo ScriptedAttribution();
  void AnswerEvent(const std::string& token, bool valid);
  // The SDK's own log lines, as many as the configured level lets through.
  void Write(AttributionLogLevel level, std::string_view message) const;

  std::filesystem::path _dataFolder;
  SimulationSettings _settings;
  std::mt19937 _random;
  std::optional<SdkConfig> _config;
  std::optional<std::string> _deviceId;
  std::optional<AttributionInfo> _attribution;
  CompletionQueue _queue{"Attribution SDK"};
  JsonLinesLog _log;
};

}  // namespace Platform::Sdk::Attribution
