// Puts the UI on a render device: every frame, after the cameras, the canvases are drawn over the world.
#pragma once

namespace Engine {
class RenderDevice;
}

namespace Engine::UI {

class UiOverlay {
 public:
  // From now on, for as long as the device lives; attach a device once.
  static void Attach(RenderDevice& device);
};

}  // namespace Engine::UI
