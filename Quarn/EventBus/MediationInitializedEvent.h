// Event record: the mediation SDK has initialised.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct MediationInitializedEvent : IEvent {};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::MediationInitializedEvent, "Quarn", "MediationInitializedEvent");
