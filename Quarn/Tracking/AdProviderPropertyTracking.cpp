// The ad-provider user property.
#include "Quarn/Tracking/AdProviderPropertyTracking.h"

#include "Quarn/StringExtension.h"
#include "Quarn/Tracking/AnalyticsTrackingUtility.h"

namespace Quarn {

// Passes the converted name on as a view of a temporary string, which lives until the
// SetUserProperty call has returned.
void AdProviderPropertyTracking::TrackAdProvider(EAdProvider adProvider) {
  AnalyticsTrackingUtility::SetUserProperty(AD_PROVIDER_PROPERTY, StringExtension::EnumToSnakeCase(adProvider));
}

}  // namespace Quarn
