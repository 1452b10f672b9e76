// Event record: an impression's revenue was reported.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct AdPaidEvent : IEvent {
  EAdFormat Format = EAdFormat::Interstitial;
  double Revenue = 0;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdPaidEvent, "Quarn", "AdPaidEvent");
