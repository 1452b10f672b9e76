// The SDK module's type registration (the explicit list of its reflected types).
#pragma once

namespace Quarn {
void RegisterQuarnTypes();
}
