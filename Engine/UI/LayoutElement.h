// LayoutElement: sizes stated by hand for layout groups, over what the node's graphics say (-1 has no say).
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutElement.h"

namespace Engine::UI {

// Answers layout queries with sizes stored per axis, 0 for x and 1 for y. Each change, and each
// switch on or off, marks the layout for a rebuild.
class LayoutElement final : public Component, public ILayoutElement {
 public:
  // LayoutUtility lets the highest priority win, so a size set here replaces answers of priority
  // 0, even larger ones.
  static constexpr int PRIORITY = 1;

  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool value);
  glm::vec2 MinSizes() const { return _min; }
  void SetMinSize(glm::vec2 size);
  glm::vec2 PreferredSizes() const { return _preferred; }
  void SetPreferredSize(glm::vec2 size);
  glm::vec2 FlexibleSizes() const { return _flexible; }
  void SetFlexibleSize(glm::vec2 size);

  float MinSize(int axis) const override { return _min[axis]; }
  float PreferredSize(int axis) const override { return _preferred[axis]; }
  float FlexibleSize(int axis) const override { return _flexible[axis]; }
  int LayoutPriority() const override { return PRIORITY; }

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 private:
  void MarkDirty();
  bool _ignoreLayout = false;
  // Negative is skipped by LayoutUtility, while 0 is a real answer that overrides lower
  // priorities.
  glm::vec2 _min{-1};
  glm::vec2 _preferred{-1};
  glm::vec2 _flexible{-1};
};

}  // namespace Engine::UI
