// LayoutGroup: children, sizes, alignment and placement shared by the layout groups.
#include "Engine/UI/LayoutGroup.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Engine/Core/Node.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/LayoutUtility.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {
namespace {

// Shared base work of the layout groups: it registers them with the UI system, gathers the
// children to lay out, and turns alignment and positions into rect values. Derived groups supply
// the calculation and placement for each axis. A hash of the children and sizes lets the rebuilder
// notice changes that nobody marked.
void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

void Mix(std::size_t& seed, glm::vec2 value) {
  std::uint32_t bits[2];
  std::memcpy(bits, &value, sizeof bits);
  Mix(seed, (static_cast<std::size_t>(bits[0]) << 32) | bits[1]);
}

}  // namespace

void LayoutGroup::Awake() {
  RectTransform::Ensure(*GetNode());
}

void LayoutGroup::OnEnable() {
  auto& groups = UiSystem::Get().LayoutGroups();
  std::erase_if(groups, [](const auto& ref) { return !ref; });
  groups.emplace_back(this);
  MarkDirty();
}

void LayoutGroup::OnDisable() {
  // Looked up with a null check, as the UI system may already be gone when a group is disabled.
  if (UiSystem* ui = UiSystem::Find()) {
    std::erase_if(ui->LayoutGroups(), [this](const auto& ref) { return !ref || ref.Is(this); });
  }
  MarkDirty();
}

RectTransform& LayoutGroup::Rect() const { return RectTransform::Ensure(*GetNode()); }

void LayoutGroup::MarkDirty() {
  if (auto* rect = RectTransform::Of(*GetNode())) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::SetPadding(const Padding& padding) {
  _padding = padding;
  MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
  _childAlignment = alignment;
  MarkDirty();
}

void LayoutGroup::CollectChildren() {
  _rectChildren.clear();
  const Node* node = GetNode();
  for (std::size_t i = 0; i < node->ChildCount(); ++i) {
    const Node* child = node->Child(i);
    if (!child->ActiveInHierarchy()) continue;
    auto* rect = RectTransform::Of(*child);
    if (rect && !LayoutUtility::IgnoresLayout(*rect)) _rectChildren.push_back(rect);
  }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  // The x pass gathers the children and the y pass reuses the list, so axis 0 has to run first.
  if (axis == 0) CollectChildren();
  CalculateAlongAxis(axis);
}

void LayoutGroup::SetLayout(int axis) { SetChildrenAlongAxis(axis); }

std::size_t LayoutGroup::Signature() const {
  std::size_t seed = 0;
  const Node* node = GetNode();
  if (auto* rect = RectTransform::Of(*node)) Mix(seed, rect->Size());
  for (std::size_t i = 0; i < node->ChildCount(); ++i) {
    const Node* child = node->Child(i);
    // Hashing child addresses in order makes adding, removing or reordering children change the
    // signature.
    Mix(seed, std::hash<const void*>{}(child));
    Mix(seed, child->ActiveInHierarchy() ? 1u : 2u);
    if (auto* rect = RectTransform::Of(*child)) Mix(seed, rect->Size());
  }
  return seed;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  _totalMin[axis] = min;
  _totalPreferred[axis] = preferred;
  _totalFlexible[axis] = flexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(_childAlignment) : VerticalFractionFromTop(_childAlignment);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + _padding.Along(axis);
  const float available = Rect().Size()[axis];
  // The space left over is shared out by the alignment fraction: 200 available, 100 of content and
  // padding of 10 on each side leave 80, so centred content starts at 10 + 40 = 50.
  return _padding.Start(axis) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) const {
  SetChildAlongAxis(child, axis, position, child.Size()[axis]);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) const {
  // With both anchors on one point the size delta is the child's size itself, not an addition to a
  // stretched one.
  child.SetAnchors({0, 1}, {0, 1});
  glm::vec2 sizeDelta = child.SizeDelta();
  sizeDelta[axis] = size;
  child.SetSizeDelta(sizeDelta);
  glm::vec2 anchored = child.AnchoredPosition();
  const glm::vec2 pivot = child.Pivot();
  // The anchored position places the pivot, and y grows upwards while `position` counts down from
  // the top. With position 20, size 40 and a pivot of 0.5, x becomes 40 and y becomes -40.
  anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1 - pivot.y);
  child.SetAnchoredPosition(anchored);
}

}  // namespace Engine::UI
