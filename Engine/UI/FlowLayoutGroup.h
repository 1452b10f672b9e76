// FlowLayoutGroup: children left to right in rows that wrap at the group's width, rows top to bottom.
//
// The child alignment places each row within the width, the block of rows within the height, and each
// child within its row's height. A child wider than the row gets a row of its own.
#pragma once

#include <cstddef>
#include <vector>

#include "Engine/UI/LayoutGroup.h"

namespace Engine::UI {

class FlowLayoutGroup final : public LayoutGroup {
 public:
  // x between neighbours in a row, y between rows.
  glm::vec2 Spacing() const { return _spacing; }
  void SetSpacing(glm::vec2 spacing);
  // With child control children take their preferred sizes; otherwise they keep their own.
  bool ChildControlWidth() const { return _childControl[0]; }
  bool ChildControlHeight() const { return _childControl[1]; }
  void SetChildControlSize(bool width, bool height);

  struct Row {
    std::size_t first = 0;  // index into the children
    std::size_t count = 0;
    float width = 0;
    float height = 0;
  };
  // Rows of the given child sizes within a width (pure; no engine).
  static std::vector<Row> BreakIntoRows(const std::vector<glm::vec2>& sizes, float width, float spacing);

 protected:
  void CalculateAlongAxis(int axis) override;
  void SetChildrenAlongAxis(int axis) override;

 private:
  glm::vec2 ChildSize(const RectTransform& child) const;
  std::vector<glm::vec2> ChildSizes() const;

  glm::vec2 _spacing{0};
  bool _childControl[2] = {false, false};
};

}  // namespace Engine::UI
