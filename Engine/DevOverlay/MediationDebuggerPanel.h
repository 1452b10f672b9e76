// The simulated mediation SDK's own debugger window in the developer overlay: whether it has initialised,
// its privacy flags, test devices, extra parameters and segments, every ad unit with its market and
// counts, the banners, what is on screen and the latest callbacks. ShowMediationDebugger opens it.
#pragma once

#include "Engine/DevOverlay/DevPanelHandle.h"

namespace Engine {

class MediationDebuggerPanel {
 public:
  static constexpr const char* PANEL_NAME = "Mediation Debugger";

  // Registers the window (drawn only while a developer overlay runs) and has the SDK's shared instance
  // open it when asked; the window goes with the handle.
  static DevPanelHandle Register();
  // The window's contents.
  static void Draw();
};

}  // namespace Engine
