// Where an ad came from: through the mediation SDK or sold directly.
#pragma once

#include <cstdint>

#include "Platform/Reflection/EnumNames.h"

namespace Quarn {

enum class EAdPlatform : std::int32_t { Mediation = 0, Direct = 1 };

}  // namespace Quarn

TOLPA_ENUM_NAMES(Quarn::EAdPlatform, {Quarn::EAdPlatform::Mediation, "Mediation"}, {Quarn::EAdPlatform::Direct, "Direct"});
