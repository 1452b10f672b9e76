// The booster unlock table.
#include "TolpaArrow/Runtime/CoreSystem/BoosterConfigs.h"

#include <string>

#include "Platform/Log.h"
#include "TolpaArrow/Runtime/CoreSystem/RemoteValueText.h"

namespace TolpaArrow {

// Turns table text into a value and answers look-ups by a linear scan in table order.
// GetBoosterByType returns a pointer into the vector, so it holds only while that table lives and
// its vector is unchanged.
const Booster* BoosterConfigs::GetBoosterByType(Booster::BoosterType type) const {
  for (const auto& booster : boosters) {
    if (booster.boosterType == type) return &booster;
  }
  return nullptr;
}

BoosterConfigs BoosterConfigs::FromText(std::string_view text) {
  std::string error;
  if (auto table = RemoteValueText::Parse<BoosterConfigs>(text, &error)) return std::move(*table);
  Platform::Log::Error("The booster unlock table is unreadable, no booster shows: " + error);
  return {};
}

}  // namespace TolpaArrow
