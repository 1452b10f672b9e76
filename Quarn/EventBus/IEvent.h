// The marker base of event records: small value records, copied into every handler.
#pragma once

#include "Platform/Reflection/TypeName.h"

namespace Quarn {

struct IEvent {};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::IEvent, "Quarn", "IEvent");
