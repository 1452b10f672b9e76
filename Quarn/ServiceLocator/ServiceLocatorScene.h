// The bootstrapper that makes its object's locator the one of its scene.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/Bootstrapper.h"

namespace Quarn {

class ServiceLocatorScene : public Bootstrapper {
 protected:
  void Bootstrap() override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::ServiceLocatorScene, "Quarn", "ServiceLocatorScene");
