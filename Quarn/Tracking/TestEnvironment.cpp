// The test-environment switch.
#include "Quarn/Tracking/TestEnvironment.h"

#include "Quarn/ServiceLocator/ServiceLocator.h"
#include "Quarn/Tracking/ITestEnvironment.h"

namespace Quarn {

// Asks the registered service at each call; the short circuit keeps the null pointer from being
// used when none is found.
bool TestEnvironment::IsTestEnvironment() {
  ITestEnvironment* environment = nullptr;
  return ServiceLocator::Global().TryGet(environment) && environment->IsTestEnvironment();
}

}  // namespace Quarn
