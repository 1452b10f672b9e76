// The game module's type registration.
#include "TolpaArrow/TolpaArrowModule.h"

namespace TolpaArrow {
void RegisterTolpaArrowTypes() {}
}  // namespace TolpaArrow
