// Console check that an analytics service is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Tracking/IAnalyticsTracking.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class AnalyticsTrackingValidator : public IValidatorService<IAnalyticsTracking> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AnalyticsTrackingValidator, "Quarn", "AnalyticsTrackingValidator");
