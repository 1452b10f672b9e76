// Console check that an interstitial load permission is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/IAdInterstitialLoadPermission.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class AdInterstitialLoadPermissionValidator : public IValidatorService<IAdInterstitialLoadPermission> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Warning; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::AdInterstitialLoadPermissionValidator, "Quarn", "AdInterstitialLoadPermissionValidator");
