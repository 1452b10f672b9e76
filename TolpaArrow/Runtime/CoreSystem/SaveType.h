// Where the save system keeps its record.
#pragma once

#include "Platform/Reflection/EnumNames.h"

namespace TolpaArrow {

// PlayerPref: the preference store only; File: not supported; Cloud: the preference store and the cloud profile.
enum class SaveType : int { PlayerPref = 0, File = 1, Cloud = 2 };

}  // namespace TolpaArrow

TOLPA_ENUM_NAMES(TolpaArrow::SaveType, {TolpaArrow::SaveType::PlayerPref, "PlayerPref"},
                 {TolpaArrow::SaveType::File, "File"}, {TolpaArrow::SaveType::Cloud, "Cloud"});
