// The framework module's type registration (the explicit list of its reflected types).
#pragma once

namespace Corvane {
void RegisterCorvaneTypes();
}
