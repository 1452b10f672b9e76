// The attribution module's type registration.
#pragma once

namespace Quarn::Attribution {
void RegisterAttributionTypes();
}
