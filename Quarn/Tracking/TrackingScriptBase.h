// Base of the SDK's analytics records: a record sends itself through the registered analytics service.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Tracking/ITrackingScript.h"

namespace Quarn {

class TrackingScriptBase : public ITrackingScript {
 public:
  // Sends EventName with Parameters; without an analytics service the locator's lookup logs its error
  // and nothing is sent.
  void Track() const;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::TrackingScriptBase, "Quarn", "TrackingScriptBase");
