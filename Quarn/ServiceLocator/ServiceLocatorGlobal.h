// The bootstrapper that makes its object's locator the global one.
#pragma once

#include "Platform/Reflection/TypeName.h"
#include "Quarn/ServiceLocator/Bootstrapper.h"

namespace Quarn {

class ServiceLocatorGlobal : public Bootstrapper {
 public:
  explicit ServiceLocatorGlobal(bool keepAcrossScenes = true) : keepAcrossScenes(keepAcrossScenes) {}

  // Whether the global locator's object survives scene loads.
  bool keepAcrossScenes = true;

 protected:
  void Bootstrap() override;
};

}  // namespace Quarn

TOLPA_TYPE_NAME(Quarn::ServiceLocatorGlobal, "Quarn", "ServiceLocatorGlobal");
