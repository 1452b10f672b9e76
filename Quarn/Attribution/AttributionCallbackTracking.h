// The analytics record of an attribution callback: traffic source, device id, medium and ad group.
#pragma once

#include <string>

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Tracking/TrackingScriptBase.h"

namespace Quarn::Attribution {

class AttributionCallbackTracking : public TrackingScriptBase {
 public:
  static constexpr const char* EVENT_NAME = "attribution_callback_track";

  std::string EventName() const override { return EVENT_NAME; }
  // The four texts, always, in declaration order.
  AnalyticsParameters Parameters() const override;

  // Builds one record and sends it.
  static void TrackEventAttributionCallback(std::string traffic_source_name, std::string adid,
                                            std::string trafic_source_medium, std::string ad_group);

  std::string traffic_source_name;
  std::string adid;
  std::string trafic_source_medium;  // the event's own spelling
  std::string ad_group;
};

}  // namespace Quarn::Attribution

TOLPA_TYPE_NAME(Quarn::Attribution::AttributionCallbackTracking, "Quarn.Attribution", "AttributionCallbackTracking");
