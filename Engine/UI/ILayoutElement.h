// A component that tells layout groups how big its rect wants to be (per axis: 0 x, 1 y).
#pragma once

namespace Engine::UI {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called before the sizes are read, children first; the y pass runs after x sizes are set.
  virtual void CalculateLayoutInput(int /*axis*/) {}
  // A negative value has no say.
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;
  virtual float FlexibleSize(int axis) const = 0;
  // Among the elements of one node the highest priority with a say wins.
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace Engine::UI
