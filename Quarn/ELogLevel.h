// The SDK logger's levels: each admits its own lines and those of every lower level.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

enum class ELogLevel : std::int32_t { Error = 0, Warning = 1, Info = 2, Silly = 3 };

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::ELogLevel, {Quarn::ELogLevel::Error, "Error"}, {Quarn::ELogLevel::Warning, "Warning"},
                 {Quarn::ELogLevel::Info, "Info"}, {Quarn::ELogLevel::Silly, "Silly"});
