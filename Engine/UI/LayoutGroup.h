// LayoutGroup: the base of components that size and place the rects of their children.
//
// A group sets its children's anchors to its upper-left corner and places them from there, down and to
// the right. It lays out again when marked, and when its children, their sizes or its own size change.
#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/TextAnchor.h"

namespace Engine::UI {

class RectTransform;

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  float Along(int axis) const { return axis == 0 ? Horizontal() : Vertical(); }
  // Distance of the first child from the group's upper-left corner along the axis.
  float Start(int axis) const { return axis == 0 ? left : top; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
 public:
  const Padding& GetPadding() const { return _padding; }
  void SetPadding(const Padding& padding);
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor alignment);

  // Lays out again at the next layout step.
  void MarkDirty();
  // The children being laid out: active, with a rect, not ignoring layout (as of the last rebuild).
  const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
  RectTransform& Rect() const;

  void CalculateLayoutInput(int axis) override;
  float MinSize(int axis) const override { return _totalMin[axis]; }
  float PreferredSize(int axis) const override { return _totalPreferred[axis]; }
  float FlexibleSize(int axis) const override { return _totalFlexible[axis]; }
  void SetLayout(int axis) override;

  // What the layout depends on besides the group's own settings: its size and its children's.
  std::size_t Signature() const;
  void StoreSignature() { _signature = Signature(); }
  bool SignatureChanged() const { return Signature() != _signature; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void CalculateAlongAxis(int axis) = 0;
  virtual void SetChildrenAlongAxis(int axis) = 0;

  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  // 0, 0.5 or 1 along the axis, measured from the upper-left corner.
  float AlignmentOnAxis(int axis) const;
  // Where content of the given size (padding not included) starts along the axis under the alignment.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child `position` from the group's upper-left corner along the axis, optionally sizing it.
  void SetChildAlongAxis(RectTransform& child, int axis, float position) const;
  void SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const;
  float TotalMin(int axis) const { return _totalMin[axis]; }
  float TotalPreferred(int axis) const { return _totalPreferred[axis]; }
  float TotalFlexible(int axis) const { return _totalFlexible[axis]; }

 private:
  void CollectChildren();

  Padding _padding;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  std::vector<RectTransform*> _rectChildren;  // valid during and right after a rebuild
  glm::vec2 _totalMin{0};
  glm::vec2 _totalPreferred{0};
  glm::vec2 _totalFlexible{0};
  std::size_t _signature = 0;
};

}  // namespace Engine::UI
