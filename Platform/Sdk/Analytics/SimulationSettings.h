// The script of the simulated analytics and remote-configuration service: what each request answers and
// after how long. Tests set it directly; a run may load it from the settings asset AnalyticsSimulation.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Sdk/Analytics/EDependencyStatus.h"
#include "Platform/Sdk/Analytics/TaskResult.h"

namespace Platform::Sdk::Analytics {

// Where a completion runs: the frame thread (inside Pump) or the SDK's background thread.
enum class EDeliveryThread { Frame, Worker };

const char* DeliveryThreadName(EDeliveryThread thread);
std::optional<EDeliveryThread> ParseDeliveryThread(std::string_view name);

// Latencies are seconds of the time passed to the SDK's Pump; a latency of 0 completes at the next Pump.
struct SimulationSettings {
  static constexpr const char* SETTING_NAME = "AnalyticsSimulation";

  std::uint32_t seed = 1;
  // Each latency gets up to this much more, drawn from a generator seeded with `seed`.
  double jitterSeconds = 0;

  EDependencyStatus dependencyStatus = EDependencyStatus::Available;
  double dependencyLatency = 0.2;
  EDeliveryThread dependencyThread = EDeliveryThread::Frame;

  // Seconds of pumped time before the remote-configuration instance exists; negative: never.
  double remoteConfigAvailableAfter = 0;

  ETaskStatus fetchOutcome = ETaskStatus::Completed;
  std::string fetchError = "The remote-configuration server could not be reached";
  double fetchLatency = 0.5;

  ETaskStatus activateOutcome = ETaskStatus::Completed;
  std::string activateError = "The fetched values could not be activated";
  double activateLatency = 0.1;

  ETaskStatus installationIdOutcome = ETaskStatus::Completed;
  std::string installationIdError = "The installation service could not be reached";
  double installationIdLatency = 0.1;

  // Not empty: every value look-up fails with this message.
  std::string lookupError;

  // Set: a fetch serves these key/text pairs instead of reading the values file.
  std::optional<std::map<std::string, std::string>> values;

  bool operator==(const SimulationSettings&) const = default;
};

// Reads a script from JSON text (members named as the fields, enumerations by name, unknown members
// ignored, missing ones keep their defaults). Nullopt with the reason in `error` when the text is not a
// valid script. Negative or non-finite latencies are read as 0.
std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error = nullptr);

// The settings asset's script, or the defaults when there is none; a bad asset logs an error and gives the defaults.
SimulationSettings LoadSimulationSettings();

}  // namespace Platform::Sdk::Analytics
