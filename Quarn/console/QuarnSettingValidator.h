// Console check that the SDK's settings asset loads.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/QuarnSetting.h"
#include "Quarn/console/IValidatorT.h"

namespace Quarn {

class QuarnSettingValidator : public IValidatorT<QuarnSetting> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
  // The settings lookup writes its own line when the asset is missing.
  bool IsValid() const override { return QuarnSetting::Instance() != nullptr; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::QuarnSettingValidator, "Quarn", "QuarnSettingValidator");
