// Event record: an ad has loaded.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/AdTypes.h"
#include "Quarn/EventBus/IEvent.h"

namespace Quarn {

struct AdLoadedEvent : IEvent {
  std::string AdUnit;
  EAdFormat Format = EAdFormat::Interstitial;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdLoadedEvent, "Quarn", "AdLoadedEvent");
