// The platforms a build can be made for.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

enum class EPlatform : std::int32_t { Ios = 0, Android = 1, Windows = 2 };

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::EPlatform, {Quarn::EPlatform::Ios, "Ios"}, {Quarn::EPlatform::Android, "Android"},
                 {Quarn::EPlatform::Windows, "Windows"});
