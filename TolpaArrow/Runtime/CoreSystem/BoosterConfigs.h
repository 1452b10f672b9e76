// The booster unlock table, carried as JSON text by a tunable value: {"boosters": [{"boosterType": 0, "levelUnlock": 5}]}.
#pragma once

#include <string_view>
#include <tuple>
#include <vector>

#include "Platform/Json/Json.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/Booster.h"

namespace TolpaArrow {

struct BoosterConfigs {
  std::vector<Booster> boosters;

  // The first booster of that type; none when the table has no entry for it (its button hides).
  const Booster* GetBoosterByType(Booster::BoosterType type) const;

  // The table of a text; a text that is not one logs an error and gives an empty table.
  static BoosterConfigs FromText(std::string_view text);

  bool operator==(const BoosterConfigs&) const = default;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::BoosterConfigs, "TolpaArrow.Runtime.CoreSystem", "BoosterConfigs");

template <>
struct Platform::Json::Schema<TolpaArrow::BoosterConfigs> {
  static constexpr auto members = std::make_tuple(Field("boosters", &TolpaArrow::BoosterConfigs::boosters));
};
