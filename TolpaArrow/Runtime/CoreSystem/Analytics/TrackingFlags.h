// The small enumerations several game analytics records share; NONE marks a field left unset.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace TolpaArrow::Analytics {

// A yes/no field sent as "_1" or "_0".
enum class TrackFlag : std::int32_t { NONE = 0, _1 = 1, _0 = 2 };
// Whether an amount came in or went out.
enum class TrackInOut : std::int32_t { NONE = 0, _in = 1, _out = 2 };
// The only action type of the currency, booster and interface records.
enum class TrackAction : std::int32_t { NONE = 0, _action = 1 };

}  // namespace TolpaArrow::Analytics

TOLPA_ENUM_NAMES(TolpaArrow::Analytics::TrackFlag, {TolpaArrow::Analytics::TrackFlag::NONE, "NONE"},
                 {TolpaArrow::Analytics::TrackFlag::_1, "_1"}, {TolpaArrow::Analytics::TrackFlag::_0, "_0"});
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::TrackInOut, {TolpaArrow::Analytics::TrackInOut::NONE, "NONE"},
                 {TolpaArrow::Analytics::TrackInOut::_in, "_in"}, {TolpaArrow::Analytics::TrackInOut::_out, "_out"});
TOLPA_ENUM_NAMES(TolpaArrow::Analytics::TrackAction, {TolpaArrow::Analytics::TrackAction::NONE, "NONE"},
                 {TolpaArrow::Analytics::TrackAction::_action, "_action"});
