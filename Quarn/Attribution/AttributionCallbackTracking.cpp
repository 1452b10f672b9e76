// Sending the attribution callback record.
#include "Quarn/Attribution/AttributionCallbackTracking.h"

#include <utility>

namespace Quarn::Attribution {

// Pairs the record's four texts with their parameter names, while TrackEventAttributionCallback
// builds such a record from its arguments and sends it. The names repeat the field spellings as
// literals, so renaming a field does not rename its parameter.
AnalyticsParameters AttributionCallbackTracking::Parameters() const {
  return {{"traffic_source_name", traffic_source_name},
          {"adid", adid},
          {"trafic_source_medium", trafic_source_medium},
          {"ad_group", ad_group}};
}

void AttributionCallbackTracking::TrackEventAttributionCallback(std::string traffic_source_name, std::string adid,
                                                                std::string trafic_source_medium, std::string ad_group) {
  AttributionCallbackTracking record;
  record.traffic_source_name = std::move(traffic_source_name);
  record.adid = std::move(adid);
  record.trafic_source_medium = std::move(trafic_source_medium);
  record.ad_group = std::move(ad_group);
  // Comes last because Parameters reads the fields as they stand when it is called.
  record.Track();
}

}  // namespace Quarn::Attribution
