// The framework module's type registration.
#include "Corvane/CorvaneModule.h"

namespace Corvane {
void RegisterCorvaneTypes() {}
}  // namespace Corvane
