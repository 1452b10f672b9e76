// Reading the simulation script from its settings asset.
#include "Platform/Sdk/Analytics/SimulationSettings.h"

#include <cmath>
#include <tuple>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Sdk/SimulationScript.h"

namespace Platform::Json {

// The script's enumerations are written by name, so a person can edit the asset.
template <typename E, const char* (*NameOf)(E), std::optional<E> (*ParseName)(std::string_view)>
struct NamedEnumCodec {
  static Value Encode(E value, Flavour) { return NameOf(value); }
  // On failure `out` stays untouched and the report gets the reason. Names must match exactly:
  // "Worker" decodes to its enumerator, while "worker" is reported as unknown.
  static bool Decode(const Value& json, E& out, Flavour, ReadReport& report) {
    // This check must come first, because `get_ref` below requires the value to hold a string.
    if (!json.is_string()) return report.Fail(Format("expected a name, got {0}", KindName(json)));
    auto parsed = ParseName(json.get_ref<const std::string&>());
    if (!parsed) return report.Fail(Format("unknown name \"{0}\"", json.get_ref<const std::string&>()));
    out = *parsed;
    return true;
  }
};

// The name functions are bound as template arguments, so encoding and decoding share one table of
// names per enumeration. These specializations must stay above the `FromJson` call that uses them.
template <>
struct Codec<Sdk::Analytics::EDependencyStatus>
    : NamedEnumCodec<Sdk::Analytics::EDependencyStatus, Sdk::Analytics::DependencyStatusName,
                     Sdk::Analytics::ParseDependencyStatus> {};
template <>
struct Codec<Sdk::Analytics::ETaskStatus>
    : NamedEnumCodec<Sdk::Analytics::ETaskStatus, Sdk::Analytics::TaskStatusName, Sdk::Analytics::ParseTaskStatus> {};
template <>
struct Codec<Sdk::Analytics::EDeliveryThread>
    : NamedEnumCodec<Sdk::Analytics::EDeliveryThread, Sdk::Analytics::DeliveryThreadName,
                     Sdk::Analytics::ParseDeliveryThread> {};

template <>
struct Schema<Sdk::Analytics::SimulationSettings> {
  using S = Sdk::Analytics::SimulationSettings;
  // Pairs each JSON member name with its field. A field added to the struct but not listed here is
  // not read from the asset.
  static constexpr auto members = std::make_tuple(
      Field("seed", &S::seed), Field("jitterSeconds", &S::jitterSeconds), Field("dependencyStatus", &S::dependencyStatus),
      Field("dependencyLatency", &S::dependencyLatency), Field("dependencyThread", &S::dependencyThread),
      Field("remoteConfigAvailableAfter", &S::remoteConfigAvailableAfter), Field("fetchOutcome", &S::fetchOutcome),
      Field("fetchError", &S::fetchError), Field("fetchLatency", &S::fetchLatency),
      Field("activateOutcome", &S::activateOutcome), Field("activateError", &S::activateError),
      Field("activateLatency", &S::activateLatency), Field("installationIdOutcome", &S::installationIdOutcome),
      Field("installationIdError", &S::installationIdError), Field("installationIdLatency", &S::installationIdLatency),
      Field("lookupError", &S::lookupError), Field("values", &S::values));
};

}  // namespace Platform::Json

namespace Platform::Sdk::Analytics {
namespace {

constexpr Json::Limits SCRIPT_LIMITS{256u * 1024u, 16};

// The finiteness test is needed as well as the sign test, since NaN compares false with 0. So
// -0.5, NaN and infinity all become 0, while 0.2 is kept.
void ClampLatency(double& seconds) {
  if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
}

}  // namespace

// Any value other than `Worker` is named "Frame", so a new enumerator needs its own case here and
// in `ParseDeliveryThread`.
const char* DeliveryThreadName(EDeliveryThread thread) {
  return thread == EDeliveryThread::Worker ? "Worker" : "Frame";
}

std::optional<EDeliveryThread> ParseDeliveryThread(std::string_view name) {
  if (name == "Frame") return EDeliveryThread::Frame;
  if (name == "Worker") return EDeliveryThread::Worker;
  return std::nullopt;
}

std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error) {
  SimulationSettings settings;
  // A failed read may leave `settings` partly filled, so it is discarded whole.
  if (!Json::FromJson(text, settings, Json::Flavour::FieldBased, error, SCRIPT_LIMITS)) return std::nullopt;
  // Pointers let the clamp write into the fields themselves. `remoteConfigAvailableAfter` is left
  // out because a negative value has a meaning there; a new latency field has to be added to this
  // list.
  for (double* latency : {&settings.jitterSeconds, &settings.dependencyLatency, &settings.fetchLatency,
                          &settings.activateLatency, &settings.installationIdLatency}) {
    ClampLatency(*latency);
  }
  // NaN and infinity become -1, which means the instance never appears. Finite negatives already
  // mean that and pass unchanged.
  if (!std::isfinite(settings.remoteConfigAvailableAfter)) settings.remoteConfigAvailableAfter = -1;
  return settings;
}

SimulationSettings LoadSimulationSettings() {
  // The asset's text goes through the same parser as a script given directly, so its latencies are
  // clamped too.
  return LoadSimulationScript<SimulationSettings>(SimulationSettings::SETTING_NAME, "analytics simulation script",
                                                  [](std::string_view text, std::string* error) { return ParseSimulationSettings(text, error); });
}

}  // namespace Platform::Sdk::Analytics
