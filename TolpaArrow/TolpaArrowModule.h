// The game module's type registration (the explicit list of its reflected types).
#pragma once

namespace TolpaArrow {
void RegisterTolpaArrowTypes();
}
