// The console's entry points.
#include "Quarn/console/SdkDebugger.h"

#include "Quarn/console/CanvasSdkDebugger.h"

namespace Quarn {

// Forwards both calls unchanged to CanvasSdkDebugger, whose header is included only here, so
// callers do not depend on it.
void SdkDebugger::Show() { CanvasSdkDebugger::ShowVisualizer(); }

void SdkDebugger::ShowStringInfo(const std::string& title, const std::string& content) {
  CanvasSdkDebugger::ShowStringInfo(title, content);
}

}  // namespace Quarn
