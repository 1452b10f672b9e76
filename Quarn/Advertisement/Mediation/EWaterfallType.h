// The user's waterfall type, one per full-screen format: which column of the remote floor table prices
// the bid-floor ladder, and which audience segment the mediation SDK is told.
#pragma once

#include <array>
#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn::Advertisement::Mediation {

enum class EWaterfallType : std::int32_t {
  None = 0,
  Default = 1,
  Default1 = 2,
  Wf1 = 10,
  Wf2 = 11,
  Wf3 = 12,
  Wf4 = 13,
  Wf5 = 14,
  Wf6 = 15,
};

// The floor table's columns 3 to 10, in order; also the order in which the console lists the types.
inline constexpr std::array<EWaterfallType, 8> WATERFALL_COLUMNS = {
    EWaterfallType::Default, EWaterfallType::Default1, EWaterfallType::Wf1, EWaterfallType::Wf2,
    EWaterfallType::Wf3,     EWaterfallType::Wf4,      EWaterfallType::Wf5, EWaterfallType::Wf6};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_ENUM_NAMES(Quarn::Advertisement::Mediation::EWaterfallType,
                 {Quarn::Advertisement::Mediation::EWaterfallType::None, "None"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Default, "Default"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Default1, "Default1"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf1, "Wf1"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf2, "Wf2"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf3, "Wf3"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf4, "Wf4"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf5, "Wf5"},
                 {Quarn::Advertisement::Mediation::EWaterfallType::Wf6, "Wf6"});
