// Sending an analytics record.
#include "Quarn/Tracking/TrackingScriptBase.h"

#include "Quarn/Tracking/IAnalyticsTracking.h"

namespace Quarn {

void TrackingScriptBase::Track() const {
  if (IAnalyticsTracking* analytics = IAnalyticsTracking::Global()) analytics->LogEvent(*this);
}

}  // namespace Quarn
