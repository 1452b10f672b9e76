// ButtonBooster: one booster button of the in-level screen, shown from the level its entry in the
// tunable unlock table names.
#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/CoreSystem/Booster.h"

namespace TolpaArrow {

class ButtonBooster : public Engine::Component {
 public:
  static constexpr const char* MISSING_CONFIG = "Booster config is null for type: ";

  Booster::BoosterType type = Booster::BoosterType::Hint;

  // Reads the unlock table (again on every call until the type's entry is found); without an entry, a
  // table that is not one included, the button hides with a log line. Otherwise it shows exactly when
  // the player's level number has reached the entry's unlock level.
  void Setup();

  // The entry found for the type; none until found.
  const std::optional<Booster>& Config() const { return _boosterConfigs; }

 private:
  std::optional<Booster> _boosterConfigs;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::ButtonBooster, "TolpaArrow.Runtime.UISystem.Gameplay", "ButtonBooster");
