// The script of the simulated attribution SDK: the attribution it hands out, how tracked events end, and
// after how long each answer comes. Tests set it directly; a run loads it from the settings asset
// AttributionSimulation, which is also where a developer sets the campaign the install seems to come from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Reflection/EnumNames.h"

namespace Platform::Sdk::Attribution {

enum class EEventOutcome { Success, Failure };

// Latencies are seconds of the time passed to the SDK's Pump; a latency of 0 answers at the next Pump.
struct SimulationSettings {
  static constexpr const char* SETTING_NAME = "AttributionSimulation";

  std::uint32_t seed = 1;
  // Each latency gets up to this much more, drawn from a generator seeded with `seed`.
  double jitterSeconds = 0;

  double adidLatency = 0.1;
  // From the start until the attribution is known; the attribution-changed callback runs then.
  double attributionLatency = 1.0;
  double attributionRequestLatency = 0.1;

  // The install's attribution. No campaign (the default) is an organic install.
  std::string network = "Organic";
  std::string campaign;
  std::string adgroup;
  std::string creative;

  EEventOutcome eventOutcome = EEventOutcome::Success;
  std::string eventFailureMessage = "The attribution server could not be reached";
  bool eventFailureWillRetry = true;
  double eventLatency = 0.3;

  bool operator==(const SimulationSettings&) const = default;
};

// Reads a script from JSON text (members named as the fields, the outcome by name, unknown members
// ignored, missing ones keep their defaults). Nullopt with the reason in `error` when the text is not a
// valid script. Negative or non-finite latencies are read as 0.
std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error = nullptr);

// The settings asset's script, or the defaults when there is none; a bad asset logs an error and gives the defaults.
SimulationSettings LoadSimulationSettings();

}  // namespace Platform::Sdk::Attribution

TOLPA_ENUM_NAMES(Platform::Sdk::Attribution::EEventOutcome,
                 {Platform::Sdk::Attribution::EEventOutcome::Success, "Success"},
                 {Platform::Sdk::Attribution::EEventOutcome::Failure, "Failure"});
