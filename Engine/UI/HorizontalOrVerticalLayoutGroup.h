// The shared body of the horizontal and vertical layout groups: children in one line along an axis.
//
// By default children keep their own sizes; with child control a child's size comes from its layout
// elements (minimum, preferred, flexible), and with force-expand spare room is shared among children.
#pragma once

#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return _spacing; }
  void SetSpacing(float spacing);
  bool ChildControlWidth() const { return _childControl[0]; }
  bool ChildControlHeight() const { return _childControl[1]; }
  void SetChildControlSize(bool width, bool height);
  bool ChildForceExpandWidth() const { return _childForceExpand[0]; }
  bool ChildForceExpandHeight() const { return _childForceExpand[1]; }
  void SetChildForceExpand(bool width, bool height);
  // Places the children from last to first.
  bool ReverseArrangement() const { return _reverseArrangement; }
  void SetReverseArrangement(bool value);

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}

  void CalculateAlongAxis(int axis) override;
  void SetChildrenAlongAxis(int axis) override;

 private:
  struct ChildSizes {
    float min = 0;
    float preferred = 0;
    float flexible = 0;
  };
  ChildSizes SizesOf(const RectTransform& child, int axis) const;

  bool _vertical;
  float _spacing = 0;
  bool _childControl[2] = {false, false};
  bool _childForceExpand[2] = {false, false};
  bool _reverseArrangement = false;
};

}  // namespace Engine::UI
