// ServiceLocatorScene: configures its locator for its scene.
#include "Quarn/ServiceLocator/ServiceLocatorScene.h"

namespace Quarn {

void ServiceLocatorScene::Bootstrap() {
  if (ServiceLocator* container = Container()) container->ConfigureForScene();
}

}  // namespace Quarn
