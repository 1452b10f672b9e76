// The analytics module's type registration.
#pragma once

namespace Quarn::AnalyticsModule {
void RegisterAnalyticsTypes();
}
