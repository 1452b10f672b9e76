// Console check that an ad service is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdService.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class AdServiceValidator : public IValidatorService<IAdService> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdServiceValidator, "Quarn", "AdServiceValidator");
