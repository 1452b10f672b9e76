// Reading the attribution simulation script from its settings asset.
#include "Platform/Sdk/Attribution/SimulationSettings.h"

#include <cmath>
#include <tuple>

#include "Platform/Json/EnumNameCodec.h"
#include "Platform/Json/Json.h"
#include "Platform/Storage/SettingAsset.h"

namespace Platform::Json {

// The outcome is written by name, so a person can edit the asset.
template <>
struct Codec<Sdk::Attribution::EEventOutcome> : EnumNameCodec<Sdk::Attribution::EEventOutcome> {};

// Must be declared before the code below that reads the settings, because a specialization has to
// come ahead of the first use that would instantiate the template.
template <>
struct Schema<Sdk::Attribution::SimulationSettings> {
  using S = Sdk::Attribution::SimulationSettings;
  // The strings are the member names in the asset, so renaming one stops existing assets from
  // setting that field. A field missing from this list cannot be set by a script.
  static constexpr auto members = std::make_tuple(
      Field("seed", &S::seed), Field("jitterSeconds", &S::jitterSeconds), Field("adidLatency", &S::adidLatency),
      Field("attributionLatency", &S::attributionLatency),
      Field("attributionRequestLatency", &S::attributionRequestLatency), Field("network", &S::network),
      Field("campaign", &S::campaign), Field("adgroup", &S::adgroup), Field("creative", &S::creative),
      Field("eventOutcome", &S::eventOutcome), Field("eventFailureMessage", &S::eventFailureMessage),
      Field("eventFailureWillRetry", &S::eventFailureWillRetry), Field("eventLatency", &S::eventLatency));
};

}  // namespace Platform::Json

namespace Platform::Sdk::Attribution {
namespace {

constexpr Json::Limits SCRIPT_LIMITS{64u * 1024u, 8};

// NaN fails every comparison, so the sign test alone would let it through. A latency of -1 or NaN
// becomes 0, and 0.3 stays as it is.
void ClampLatency(double& seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
}

// Both ways of reading a script, from text and from the asset, end here, so a new latency field
// needs adding only to this list.
void ClampLatencies(SimulationSettings& settings) {
  for (double* latency : {&settings.jitterSeconds, &settings.adidLatency, &settings.attributionLatency,
                          &settings.attributionRequestLatency, &settings.eventLatency}) {
    ClampLatency(*latency);
  }
}

}  // namespace

std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error) {
  SimulationSettings settings;
  // Fields read before an error are discarded with the local object, so the caller gets a complete
  // script or none.
  if (!Json::FromJson(text, settings, Json::Flavour::FieldBased, error, SCRIPT_LIMITS)) return std::nullopt;
  ClampLatencies(settings);
  return settings;
}

SimulationSettings LoadSimulationSettings() {
  const auto settings = LoadSettingAsset<SimulationSettings>(SimulationSettings::SETTING_NAME);
  // Without a loaded asset the answer is a script made of the struct's defaults.
  if (!settings) return {};
  ClampLatencies(*settings);
  return *settings;
}

}  // namespace Platform::Sdk::Attribution
