// ServiceLocatorGlobal: configures its locator as the global one.
#include "Quarn/ServiceLocator/ServiceLocatorGlobal.h"

namespace Quarn {

void ServiceLocatorGlobal::Bootstrap() {
  if (ServiceLocator* container = Container()) container->ConfigureAsGlobal(keepAcrossScenes);
}

}  // namespace Quarn
