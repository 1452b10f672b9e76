// Event record: an ad was clicked.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct AdClickEvent : IEvent {
  EAdFormat Format = EAdFormat::Interstitial;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdClickEvent, "Quarn", "AdClickEvent");
