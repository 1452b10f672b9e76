// Console check that a rewarded load permission is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdRewardedLoadPermission.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class AdRewardedLoadPermissionValidator : public IValidatorService<IAdRewardedLoadPermission> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Warning; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdRewardedLoadPermissionValidator, "Quarn", "AdRewardedLoadPermissionValidator");
