// Event record: an ad was displayed at a placement.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct AdImpressionEvent : IEvent {
  std::string AdUnit;
  EAdFormat Format = EAdFormat::Interstitial;
  std::string Position;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdImpressionEvent, "Quarn", "AdImpressionEvent");
