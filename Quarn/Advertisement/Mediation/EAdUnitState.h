// The load and show state of one mediation ad unit. Nothing enters Hidden: a closed ad stays Displayed
// until its next load.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn::Advertisement::Mediation {

enum class EAdUnitState : std::int32_t {
  None = 0,
  Loading = 1,
  Loaded = 2,
  LoadFailed = 3,
  Showing = 4,
  Displayed = 5,
  DisplayFailed = 6,
  Hidden = 7
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_ENUM_NAMES(Quarn::Advertisement::Mediation::EAdUnitState,
                 {Quarn::Advertisement::Mediation::EAdUnitState::None, "None"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::Loading, "Loading"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::Loaded, "Loaded"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::LoadFailed, "LoadFailed"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::Showing, "Showing"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::Displayed, "Displayed"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::DisplayFailed, "DisplayFailed"},
                 {Quarn::Advertisement::Mediation::EAdUnitState::Hidden, "Hidden"});
