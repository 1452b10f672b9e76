// The analytics module's type registration.
#include "Quarn/AnalyticsModule/AnalyticsModuleTypes.h"

#include "Platform/Reflection/TypeBuilder.h"
#include "Quarn/AnalyticsModule/QuarnAnalytics.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"
#include "Quarn/Tracking/IRemoteConfig.h"

namespace Quarn::AnalyticsModule {

// Describes QuarnAnalytics to the reflection system as one type with two interfaces, the same two
// under which it registers itself with the service locator in Awake.
void RegisterAnalyticsTypes() {
  using Platform::Reflection::Reflect;
  Reflect<QuarnAnalytics>().Interface<IAnalyticsTracking>().Interface<IRemoteConfig>().Register();
}

}  // namespace Quarn::AnalyticsModule
