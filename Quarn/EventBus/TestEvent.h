// A sample event record; nothing raises it.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct TestEvent : IEvent {};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::TestEvent, "Quarn", "TestEvent");
