// Console check that the mediation master's fallback settings asset AdConfigMediation loads.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Advertisement/Mediation/AdConfigMediation.h"
#include "Quarn/console/IValidatorT.h"

namespace Quarn::Advertisement::Mediation {

class AdConfigMediationValidator : public IValidatorT<AdConfigMediationValidator> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
  // The settings lookup writes its own line when the asset is missing.
  bool IsValid() const override { return AdConfigMediation::Instance() != nullptr; }
};

}  // namespace Quarn::Advertisement::Mediation

TOLPA_TYPE_NAME(Quarn::Advertisement::Mediation::AdConfigMediationValidator, "Quarn.Advertisement.Mediation", "AdConfigMediationValidator");
