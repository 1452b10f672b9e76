// Tests' scripts of the simulated mediation SDK: what the next loads and shows of one ad unit do, in
// order, before the unit's market (SimulationSettings) decides again.
#pragma once

#include <optional>
#include <string>

namespace Platform::Sdk::Mediation {

enum class ELoadOutcome {
  Fill,    // loads after its latency
  NoFill,  // fails with no fill after its latency
  Hang,    // never answers
  Manual,  // answers when the test calls CompleteLoad or FailLoad
};

struct LoadStep {
  ELoadOutcome outcome = ELoadOutcome::Fill;
  std::optional<double> revenue;  // of a fill, US dollars; none: drawn from the unit's market
  std::optional<double> latency;  // seconds; none: drawn from the unit's market

  static LoadStep Fill(std::optional<double> revenue = {}, std::optional<double> latency = {}) {
    return {ELoadOutcome::Fill, revenue, latency};
  }
  static LoadStep NoFill(std::optional<double> latency = {}) { return {ELoadOutcome::NoFill, {}, latency}; }
  static LoadStep Hang() { return {ELoadOutcome::Hang, {}, {}}; }
  static LoadStep Manual() { return {ELoadOutcome::Manual, {}, {}}; }
};

enum class EShowOutcome {
  Complete,     // plays to its end: a rewarded ad grants its reward, then the ad closes by itself
  CloseEarly,   // a rewarded ad is closed halfway, without its reward (an interstitial plays to its end)
  Click,        // the player opens the landing page after 1 s and comes back after 2 s; then as Complete
  DisplayFail,  // the SDK cannot display it
  Manual,       // stays up until the player (or the test) presses close; a rewarded ad grants on time
};

}  // namespace Platform::Sdk::Mediation
