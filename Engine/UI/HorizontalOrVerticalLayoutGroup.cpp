// Children in a line: sizes along and across the line, then placement.
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Sizes and places children in one line, treating the axis along the line and the axis across it
// differently. The calculation sums child sizes along the line and takes the largest across it;
// placement then compares those totals with the rect's real size, so an axis must be calculated
// before it is placed. Both steps read child sizes through the same helper, which keeps totals and
// placement consistent. Setters mark the layout dirty.
void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  _spacing = spacing;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlSize(bool width, bool height) {
  _childControl[0] = width;
  _childControl[1] = height;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
  _childForceExpand[0] = width;
  _childForceExpand[1] = height;
  MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool value) {
  _reverseArrangement = value;
  MarkDirty();
}

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform& child,
                                                                                   int axis) const {
  ChildSizes sizes;
  if (_childControl[axis]) {
    sizes.min = LayoutUtility::GetMinSize(child, axis);
    sizes.preferred = LayoutUtility::GetPreferredSize(child, axis);
    sizes.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // Without child control minimum and preferred are both the current size, so a shortage of room
    // never shrinks the child's slot.
    sizes.min = child.Size()[axis];
    sizes.preferred = sizes.min;
  }
  // Force-expand sets a floor, not a fixed share: a child with flexible size 3 keeps 3, one with 0
  // gets 1.
  if (_childForceExpand[axis]) sizes.flexible = std::max(sizes.flexible, 1.0f);
  return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
  const float padding = GetPadding().Along(axis);
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when this axis is not the line's own: x for a vertical group, y for a horizontal one.
  const bool across = _vertical != (axis == 1);
  const auto& children = RectChildren();
  for (const RectTransform* child : children) {
    const ChildSizes sizes = SizesOf(*child, axis);
    if (across) {
      totalMin = std::max(sizes.min + padding, totalMin);
      totalPreferred = std::max(sizes.preferred + padding, totalPreferred);
      totalFlexible = std::max(sizes.flexible, totalFlexible);
    } else {
      totalMin += sizes.min + _spacing;
      totalPreferred += sizes.preferred + _spacing;
      totalFlexible += sizes.flexible;
    }
  }
  // The loop adds a spacing after every child, one too many. Three children of 20 with spacing 5
  // come to 70 plus padding; with no children only the padding remains.
  if (!across && !children.empty()) {
    totalMin -= _spacing;
    totalPreferred -= _spacing;
  }
  SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  const float size = Rect().Size()[axis];
  const bool control = _childControl[axis];
  const float alignment = AlignmentOnAxis(axis);
  const bool across = _vertical != (axis == 1);
  const auto& children = RectChildren();
  const float inner = size - GetPadding().Along(axis);

  if (across) {
    for (RectTransform* child : children) {
      const ChildSizes sizes = SizesOf(*child, axis);
      // Into [min, most]; the minimum is tested first, as without child control it can exceed `most`.
      const float most = sizes.flexible > 0 ? size : sizes.preferred;
      // With 100 inside the padding, a child preferring 60 gets 60, or the full 100 if it is
      // flexible.
      const float required = inner < sizes.min ? sizes.min : std::min(inner, most);
      const float start = StartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // An uncontrolled child keeps its size and is aligned inside its slot: 60 wide in a slot
        // of 100 at alignment 0.5 moves by 20.
        SetChildAlongAxis(*child, axis, start + (required - child->Size()[axis]) * alignment);
      }
    }
    return;
  }

  float position = GetPadding().Start(axis);
  float flexibleShare = 0;
  const float surplus = size - TotalPreferred(axis);
  if (surplus > 0) {
    // With nothing flexible, the surplus moves the whole block by the alignment. Otherwise it is
    // divided by weight: a surplus of 60 over flexible sizes 1 and 2 adds 20 and 40.
    if (TotalFlexible(axis) == 0) {
      position = StartOffset(axis, TotalPreferred(axis) - GetPadding().Along(axis));
    } else {
      flexibleShare = surplus / TotalFlexible(axis);
    }
  }
  float minToPreferred = 0;
  // The test avoids dividing by zero. With totals of 100 minimum and 200 preferred, a size of 150
  // gives 0.5, so a child between 20 and 60 gets 40. Below the total minimum the factor stays 0
  // and children keep their minimum sizes, running past the rect.
  if (TotalMin(axis) != TotalPreferred(axis)) {
    minToPreferred = std::clamp((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)), 0.0f, 1.0f);
  }
  const std::size_t count = children.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Reversal changes only which child is taken next; positions still advance from the start
    // padding.
    RectTransform* child = children[_reverseArrangement ? count - 1 - i : i];
    const ChildSizes sizes = SizesOf(*child, axis);
    const float childSize = sizes.min + (sizes.preferred - sizes.min) * minToPreferred + sizes.flexible * flexibleShare;
    if (control) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      SetChildAlongAxis(*child, axis, position + (childSize - child->Size()[axis]) * alignment);
    }
    position += childSize + _spacing;
  }
}

}  // namespace Engine::UI
