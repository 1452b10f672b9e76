// The SDK module's type registration.
#include "Quarn/QuarnModule.h"

namespace Quarn {
void RegisterQuarnTypes() {}
}  // namespace Quarn
