// The ad events on the bus.
#include "Quarn/Advertisement/Mediation/AdEventBusRaiser.h"

#include "Quarn/Advertisement/AdStatic.h"
#include "Quarn/Advertisement/Mediation/AdCallback.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/Events.h"

namespace Quarn::Advertisement::Mediation {

// The handlers need nothing of the object, so they outlive it harmlessly.
AdEventBusRaiser::AdEventBusRaiser() {
  // Republishes four kinds of router callback as typed bus events, whichever ad unit they come
  // from. Each constructed object registers its own set of handlers, so a second one would raise
  // every event twice. Missing ad info becomes an empty id or zero revenue.
  AdCallback::RegisterOnAdLoadedEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr& info) {
    EventBus<AdLoadedEvent>::Raise(AdLoadedEvent{{}, info ? info->adUnitIdentifier : std::string(), format});
  });
  // The position is what AdStatic holds when the callback arrives. A banner opening its landing
  // page raises this event too.
  AdCallback::RegisterOnAdDisplayedEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr& info) {
    EventBus<AdImpressionEvent>::Raise(AdImpressionEvent{{}, info ? info->adUnitIdentifier : std::string(), format, AdStatic::GetAdsPosition()});
  });
  AdCallback::RegisterOnAdRevenuePaidEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr& info) {
    EventBus<AdPaidEvent>::Raise(AdPaidEvent{{}, format, info ? info->revenue : 0.0});
  });
  AdCallback::RegisterOnAdClickedEvent(AdCallback::ANY_ID, [](EAdFormat format, const AdInfoPtr&) {
    EventBus<AdClickEvent>::Raise(AdClickEvent{{}, format});
  });
}

}  // namespace Quarn::Advertisement::Mediation
