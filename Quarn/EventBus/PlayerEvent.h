// A sample event record; nothing raises it.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct PlayerEvent : IEvent {
  int health = 0;
  int mana = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::PlayerEvent, "Quarn", "PlayerEvent");
