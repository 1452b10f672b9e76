// A component that sets rect sizes and positions during a layout rebuild (layout groups, size fitters).
#pragma once

namespace Engine::UI {

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  // Sets the layout along one axis (0 x, 1 y); parents run before their children.
  virtual void SetLayout(int axis) = 0;
  // Controllers of their own rect run before those that place children.
  virtual bool ControlsOwnRect() const { return false; }
};

}  // namespace Engine::UI
