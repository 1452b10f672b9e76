// Row-wrapping layout.
#include "Engine/UI/FlowLayoutGroup.h"

#include <algorithm>

#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {

// Lays children out in rows, using one row-breaking routine for both measuring and placing. Each
// pass collects the child sizes afresh and breaks them at the rect's current width less its
// padding, so measured and placed rows agree while sizes and width stay the same. The x
// calculation needs no rows and reports a range of widths; the y calculation depends on x layout
// having been applied first. The setters store their value and mark the layout dirty.
void FlowLayoutGroup::SetSpacing(glm::vec2 spacing) {
  _spacing = spacing;
  MarkDirty();
}

void FlowLayoutGroup::SetChildControlSize(bool width, bool height) {
  _childControl[0] = width;
  _childControl[1] = height;
  MarkDirty();
}

std::vector<FlowLayoutGroup::Row> FlowLayoutGroup::BreakIntoRows(const std::vector<glm::vec2>& sizes, float width,
                                                                 float spacing) {
  std::vector<Row> rows;
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const glm::vec2 size = sizes[i];
    // The first child opens a row without a width test, so no row is ever empty. The small
    // tolerance stops float rounding from wrapping an exact fit: widths 40 and 50 with spacing 10
    // stay together at width 100 and split at 99.
    const bool fits = !rows.empty() && rows.back().width + spacing + size.x <= width + 1e-3f;
    if (fits) {
      Row& row = rows.back();
      row.width += spacing + size.x;
      row.height = std::max(row.height, size.y);
      ++row.count;
    } else {
      rows.push_back({i, 1, size.x, size.y});
    }
  }
  return rows;
}

glm::vec2 FlowLayoutGroup::ChildSize(const RectTransform& child) const {
  glm::vec2 size = child.Size();
  for (int axis = 0; axis < 2; ++axis) {
    if (_childControl[axis]) size[axis] = LayoutUtility::GetPreferredSize(child, axis);
  }
  return size;
}

std::vector<glm::vec2> FlowLayoutGroup::ChildSizes() const {
  std::vector<glm::vec2> sizes;
  sizes.reserve(RectChildren().size());
  for (const RectTransform* child : RectChildren()) sizes.push_back(ChildSize(*child));
  return sizes;
}

void FlowLayoutGroup::CalculateAlongAxis(int axis) {
  const auto sizes = ChildSizes();
  const float padding = GetPadding().Along(axis);
  if (axis == 0) {
    // At least the widest child; at best everything in one row.
    float widest = 0, oneRow = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      widest = std::max(widest, sizes[i].x);
      oneRow += sizes[i].x + (i > 0 ? _spacing.x : 0);
    }
    // Children 30, 50 and 20 wide with spacing 5 and no padding give a minimum of 50 and a
    // preferred width of 110. The -1 leaves flexible size without a say.
    SetLayoutInputForAxis(widest + padding, oneRow + padding, -1, 0);
    return;
  }
  // The height follows the rows at the width the x pass has set.
  const float width = Rect().Size().x - GetPadding().Horizontal();
  float height = 0;
  const auto rows = BreakIntoRows(sizes, width, _spacing.x);
  for (std::size_t i = 0; i < rows.size(); ++i) height += rows[i].height + (i > 0 ? _spacing.y : 0);
  // Minimum and preferred height are the same, because once the width is set the rows leave no
  // choice of height.
  SetLayoutInputForAxis(height + padding, height + padding, -1, 1);
}

void FlowLayoutGroup::SetChildrenAlongAxis(int axis) {
  const auto& children = RectChildren();
  const auto sizes = ChildSizes();
  const float width = Rect().Size().x - GetPadding().Horizontal();
  const auto rows = BreakIntoRows(sizes, width, _spacing.x);
  const float alignment = AlignmentOnAxis(axis);
  if (axis == 0) {
    for (const Row& row : rows) {
      // Each row is aligned by its own width: a row of 60 in a width of 100 at alignment 0.5
      // starts 20 past the left padding.
      float x = GetPadding().left + (width - row.width) * alignment;
      for (std::size_t i = row.first; i < row.first + row.count; ++i) {
        if (_childControl[0]) {
          SetChildAlongAxis(*children[i], 0, x, sizes[i].x);
        } else {
          SetChildAlongAxis(*children[i], 0, x);
        }
        x += sizes[i].x + _spacing.x;
      }
    }
    return;
  }
  float blockHeight = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) blockHeight += rows[i].height + (i > 0 ? _spacing.y : 0);
  float y = StartOffset(1, blockHeight);
  for (const Row& row : rows) {
    for (std::size_t i = row.first; i < row.first + row.count; ++i) {
      // The row is as tall as its tallest child, and shorter ones shift within it: a height of 20
      // in a row of 30 at alignment 0.5 moves by 5.
      const float offset = (row.height - sizes[i].y) * alignment;
      if (_childControl[1]) {
        SetChildAlongAxis(*children[i], 1, y + offset, sizes[i].y);
      } else {
        SetChildAlongAxis(*children[i], 1, y + offset);
      }
    }
    y += row.height + _spacing.y;
  }
}

}  // namespace Engine::UI
