// The script of the simulated mediation SDK: how its market answers loads (fill rate, latency, revenue,
// an optional price floor per ad unit), how long a shown ad stays up and how it ends, and the banner's
// refresh. Runs read the settings asset MediationSimulation; tests set it directly.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Reflection/EnumNames.h"
#include "Platform/Sdk/Mediation/MediationFormat.h"
#include "Platform/Sdk/Mediation/SegmentCollection.h"

namespace Platform::Sdk::Mediation {

// Auto: a shown ad plays to its end and closes by itself (headless runs). Interactive: the player closes
// it (an interstitial once its countdown has run, a rewarded ad at any time, early without the reward).
enum class EShowMode { Auto, Interactive };

// The market behind one ad unit; a missing member takes the format's default.
struct UnitSimulation {
  std::optional<double> fillRate;    // 0 to 1: the chance that some network bids at all
  std::optional<double> minLatency;  // seconds of a load, drawn between min and max
  std::optional<double> maxLatency;
  std::optional<double> minRevenue;  // US dollars per impression, drawn between min and max
  std::optional<double> maxRevenue;
  // eCPM in US dollars (revenue × 1000): a bid below it does not fill, so a higher floor fills less
  // often and pays more.
  std::optional<double> priceFloor;
  std::optional<std::string> waterfall;
  // The floor of the unit's waterfall for an audience segment, by "<key>:<value>" (for instance
  // "8602:3"): it applies in place of priceFloor while the SDK was initialised with that segment.
  std::map<std::string, double> segmentFloors;

  bool operator==(const UnitSimulation&) const = default;
};

// A unit's market with every member settled.
struct UnitMarket {
  double fillRate = 1;
  double minLatency = 0;
  double maxLatency = 0;
  double minRevenue = 0;
  double maxRevenue = 0;
  std::optional<double> priceFloor;
  std::string waterfall;
};

struct SimulationSettings {
  static constexpr const char* SETTING_NAME = "MediationSimulation";

  std::uint32_t seed = 1;
  double initLatency = 0.5;
  EShowMode showOutcome = EShowMode::Auto;
  // From the show call to the ad on screen (or its display failure).
  double displayLatency = 0.2;
  // An interstitial's countdown: it closes (Auto) or offers its close button (Interactive) after it.
  double interstitialSeconds = 5;
  // A rewarded ad grants its reward after this long on screen.
  double rewardedSeconds = 10;
  // Auto: a rewarded ad closes this long after its reward.
  double closeAfterRewardSeconds = 1;
  // A shown banner loads a new creative this often.
  double bannerRefreshSeconds = 30;
  std::vector<std::string> networks = {"Pebble Ads", "Harbor Exchange", "Lumen Bidding", "Kestrel Media"};

  UnitSimulation interstitial{0.9, 0.4, 1.5, 0.002, 0.02, std::nullopt, "Default Waterfall", {}};
  UnitSimulation rewarded{0.9, 0.4, 1.5, 0.004, 0.03, std::nullopt, "Default Waterfall", {}};
  UnitSimulation banner{0.95, 0.3, 1.0, 0.0002, 0.001, std::nullopt, "Default Waterfall", {}};
  // By ad unit id: members that differ from the format's default.
  std::map<std::string, UnitSimulation> units;

  // The unit's market: its own members, else the format's, else fixed fallbacks; ranges put in order.
  // The unit's first segment floor that the segments name replaces its price floor.
  UnitMarket Market(EMediationFormat format, std::string_view adUnitId, const SegmentCollection& segments = {}) const;

  bool operator==(const SimulationSettings&) const = default;
};

// Reads a script from JSON text (members named as the fields, enumerations by name, unknown members
// ignored). A member of the wrong type keeps its default, with one error line naming it; text that is
// not a JSON object gives nullopt with the reason in `error`. Negative or non-finite times read as 0 and
// fill rates are held to 0..1.
std::optional<SimulationSettings> ParseSimulationSettings(std::string_view text, std::string* error = nullptr);

// The settings asset's script, or the defaults when there is none (a broken asset logs an error).
SimulationSettings LoadSimulationSettings();

}  // namespace Platform::Sdk::Mediation

TOLPA_ENUM_NAMES(Platform::Sdk::Mediation::EShowMode, {Platform::Sdk::Mediation::EShowMode::Auto, "Auto"},
                 {Platform::Sdk::Mediation::EShowMode::Interactive, "Interactive"});
