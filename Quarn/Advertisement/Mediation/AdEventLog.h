// One line a person can read on standard output for each moment of an ad, in the form of the game's
// other event lines: ad_shown (a full-screen ad displayed, or a banner's paid impression), ad_reward,
// ad_hidden and ad_failed (a display that failed), each with the unit's floor=<F> when it has one; and
// ad_provider when the ad service has started its provider. A value with a blank, or an empty one, is quoted.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Quarn/AdTypes.h"

namespace Quarn::Advertisement::Mediation {

class AdEventLog {
 public:
  // Registers its handlers under the wildcard of the router, for the run.
  AdEventLog();

  // "event: <name> k1=v1 k2=v2".
  static std::string Line(std::string_view name, std::initializer_list<std::pair<std::string_view, std::string>> values);
  static std::string Line(std::string_view name, const std::vector<std::pair<std::string_view, std::string>>& values);
  // "event: ad_provider name=<the provider type in snake case>".
  static void WriteProvider(EAdProvider provider);
  // The floor price of the provider's unit with that ad unit id (its BidPrice); none for a unit without
  // one (the default units) and for ids no provider lists.
  static std::optional<double> FloorOf(std::string_view adUnitId);
  // Where the lines go: standard output unless a test sets another (reset with the static state).
  static void SetOutput(std::function<void(const std::string&)> output);

 private:
  static void Write(const std::string& line);
};

}  // namespace Quarn::Advertisement::Mediation
