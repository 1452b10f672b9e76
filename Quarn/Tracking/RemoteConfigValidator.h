// Console check that a remote-configuration service is registered.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/Tracking/IRemoteConfig.h"
#include "Quarn/console/IValidatorService.h"

namespace Quarn {

class RemoteConfigValidator : public IValidatorService<IRemoteConfig> {
 public:
  EValidatorLevel Level() const override { return EValidatorLevel::Error; }
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::RemoteConfigValidator, "Quarn", "RemoteConfigValidator");
