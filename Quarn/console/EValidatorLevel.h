// How serious a failed setup check is, as the console shows it.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

enum class EValidatorLevel : std::int32_t { None = 0, Warning = 1, Error = 2 };

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::EValidatorLevel, {Quarn::EValidatorLevel::None, "None"},
                 {Quarn::EValidatorLevel::Warning, "Warning"}, {Quarn::EValidatorLevel::Error, "Error"});
