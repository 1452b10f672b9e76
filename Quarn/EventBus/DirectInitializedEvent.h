// Event record declared for direct ad networks; nothing raises it.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct DirectInitializedEvent : IEvent {};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::DirectInitializedEvent, "Quarn", "DirectInitializedEvent");
