// Reading the mediation simulation script and settling a unit's market.
#include "Platform/Sdk/Mediation/SimulationSettings.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Platform/Format.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Sdk/SimulationScript.h"

namespace Platform::Json {

// The script's enumerations are written by name, so a person can edit the asset.
template <>
struct Codec<Sdk::Mediation::EShowMode> {
  static Value Encode(Sdk::Mediation::EShowMode value, Flavour) { return Reflection::EnumText(value); }
  // Assigns out only once the name has parsed, so a non-string or an unknown name leaves the
  // caller's value as it was.
  static bool Decode(const Value& json, Sdk::Mediation::EShowMode& out, Flavour, ReadReport& report) {
    if (!json.is_string()) return report.Fail(Format("expected a name, got {0}", KindName(json)));
    auto parsed = Reflection::EnumParse<Sdk::Mediation::EShowMode>(json.get_ref<const std::string&>());
    if (!parsed) return report.Fail(Format("unknown name \"{0}\"", json.get_ref<const std::string&>()));
    out = *parsed;
    return true;
  }
};

template <>
struct Schema<Sdk::Mediation::UnitSimulation> {
  using U = Sdk::Mediation::UnitSimulation;
  // The quoted names are the keys looked up in the script, so renaming one makes existing scripts
  // lose that setting.
  static constexpr auto members =
      std::make_tuple(Field("fillRate", &U::fillRate), Field("minLatency", &U::minLatency), Field("maxLatency", &U::maxLatency),
                      Field("minRevenue", &U::minRevenue), Field("maxRevenue", &U::maxRevenue),
                      Field("priceFloor", &U::priceFloor), Field("waterfall", &U::waterfall),
                      Field("segmentFloors", &U::segmentFloors));
};

template <>
struct Schema<Sdk::Mediation::SimulationSettings> {
  using S = Sdk::Mediation::SimulationSettings;
  static constexpr auto members = std::make_tuple(
      Field("seed", &S::seed), Field("initLatency", &S::initLatency), Field("showOutcome", &S::showOutcome),
      Field("displayLatency", &S::displayLatency), Field("interstitialSeconds", &S::interstitialSeconds),
      Field("rewardedSeconds", &S::rewardedSeconds), Field("closeAfterRewardSeconds", &S::closeAfterRewardSeconds),
      Field("bannerRefreshSeconds", &S::bannerRefreshSeconds), Field("networks", &S::networks),
      Field("interstitial", &S::interstitial), Field("rewarded", &S::rewarded), Field("banner", &S::banner),
      Field("units", &S::units));
};

}  // namespace Platform::Json

namespace Platform::Sdk::Mediation {
namespace {

constexpr Json::Limits SCRIPT_LIMITS{256u * 1024u, 16};

// The isfinite test is needed because NaN compares false with everything and would slip past value
// < 0; positive infinity becomes 0 as well.
void ClampNonNegative(double& value) {
  if (!std::isfinite(value) || value < 0) value = 0;
}

// An absent value stays absent rather than becoming 0, so that Pick can still fall through to the
// format's value.
void ClampNonNegative(std::optional<double>& value) {
  if (value) ClampNonNegative(*value);
}

// Brings each member into its own range but does not order min against max: the two may come from
// different levels, so Market orders them after picking.
void Settle(UnitSimulation& unit) {
  // The list holds pointers because a braced list of the optionals themselves would clamp copies.
  for (auto* value : {&unit.minLatency, &unit.maxLatency, &unit.minRevenue, &unit.maxRevenue, &unit.priceFloor}) {
    ClampNonNegative(*value);
  }
  for (auto& [segment, floor] : unit.segmentFloors) ClampNonNegative(floor);
  // NaN is handled before clamp, which would pass it through: 1.7 becomes 1, -0.2 becomes 0 and
  // NaN becomes 0. A missing rate stays missing.
  if (unit.fillRate) unit.fillRate = std::isfinite(*unit.fillRate) ? std::clamp(*unit.fillRate, 0.0, 1.0) : 0.0;
}

// Tests for presence, not for a non-zero value: a unit's own fill rate of 0 wins over a format's
// 0.9.
double Pick(const std::optional<double>& own, const std::optional<double>& format, double fallback) {
  return own ? *own : format ? *format : fallback;
}

}  // namespace

const char* FormatLabel(EMediationFormat format) {
  switch (format) {
    case EMediationFormat::Interstitial: return "INTER";
    case EMediationFormat::Rewarded: return "REWARDED";
    case EMediationFormat::Banner: return "BANNER";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "UNKNOWN";
}

UnitMarket SimulationSettings::Market(EMediationFormat format, std::string_view adUnitId, const SegmentCollection& segments) const {
  const UnitSimulation& base = format == EMediationFormat::Interstitial ? interstitial
                               : format == EMediationFormat::Rewarded   ? rewarded
                                                                        : banner;
  // Stands in for a unit without an entry: all its members are empty, so each choice below falls
  // to the format.
  static const UnitSimulation none;
  const auto found = units.find(std::string(adUnitId));
  const UnitSimulation& own = found != units.end() ? found->second : none;
  UnitMarket market;
  market.fillRate = Pick(own.fillRate, base.fillRate, 1.0);
  market.minLatency = Pick(own.minLatency, base.minLatency, 0.5);
  // A unit that sets only minLatency 2 over a format's 0.4 to 1.5 picks a maximum of 1.5, which is
  // raised to 2, so the range is never reversed.
  market.maxLatency = std::max(market.minLatency, Pick(own.maxLatency, base.maxLatency, market.minLatency));
  market.minRevenue = Pick(own.minRevenue, base.minRevenue, 0.001);
  market.maxRevenue = std::max(market.minRevenue, Pick(own.maxRevenue, base.maxRevenue, market.minRevenue));
  // Unlike the members above, the floor has no fixed fallback: it stays empty when neither level
  // sets one. An own floor of 0 still replaces the format's.
  market.priceFloor = own.priceFloor ? own.priceFloor : base.priceFloor;
  market.waterfall = own.waterfall ? *own.waterfall : base.waterfall ? *base.waterfall : "Default Waterfall";
  // Goes through segments in the order they were added and their values in list order; the first
  // match wins even if a later one has a higher floor. Key 8602 with values 1 and 3 looks up
  // "8602:1", then "8602:3". Only the unit's own segmentFloors are searched, not the format's.
  for (const Segment& segment : segments.Segments()) {
    for (const int value : segment.values) {
      const auto floor = own.segmentFloors.find(Format("{0}:{1}", segment.key, value));
      if (floor == own.segmentFloors.end()) continue;
      market.priceFloor = floor->second;
      return market;
    }
  }
  return market;
}

std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error) {
  auto json = Json::Parse(text, error, SCRIPT_LIMITS);
  if (!json) return std::nullopt;
  if (!json->is_object()) {
    if (error) *error = Format("expected an object, got {0}", Json::KindName(*json));
    return std::nullopt;
  }
  // Starts from the defaults and reads over them, so members the script leaves out keep their
  // initial values.
  SimulationSettings settings;
  Json::ReadReport report;
  report.lenient = true;
  Json::ReadValue(*json, settings, Json::Flavour::FieldBased, report);
  for (const auto& problem : report.problems) {
    Log::Error(Format("{0}: {1}; that member keeps its default", SimulationSettings::SETTING_NAME, problem));
  }
  // Must follow the read, which can bring in negative numbers: an initLatency of -3 becomes 0
  // here.
  for (double* time : {&settings.initLatency, &settings.displayLatency, &settings.interstitialSeconds,
                       &settings.rewardedSeconds, &settings.closeAfterRewardSeconds, &settings.bannerRefreshSeconds}) {
    ClampNonNegative(*time);
  }
  // Market does no clamping of its own, so the formats and every unit are settled before the
  // settings are handed out.
  Settle(settings.interstitial);
  Settle(settings.rewarded);
  Settle(settings.banner);
  for (auto& [id, unit] : settings.units) Settle(unit);
  return settings;
}

SimulationSettings LoadSimulationSettings() {
  return LoadSimulationScript<SimulationSettings>(SimulationSettings::SETTING_NAME, "mediation simulation script",
                                                  [](std::string_view text, std::string* error) { return ParseSimulationSettings(text, error); });
}

}  // namespace Platform::Sdk::Mediation
