// Turns routed mediation callbacks into the SDK's typed events on the event bus: loaded, impression,
// paid and click.
#pragma once

namespace Quarn::Advertisement::Mediation {

class AdEventBusRaiser {
 public:
  // Registers its handlers under the wildcard of the router, for the run.
  AdEventBusRaiser();
};

}  // namespace Quarn::Advertisement::Mediation
