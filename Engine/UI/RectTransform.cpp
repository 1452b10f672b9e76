// RectTransform: anchors and sizes resolved against the parent's rect, kept in the node's local position.
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <typeinfo>

#include "Engine/Core/Node.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutController.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectClip.h"

namespace Engine::UI {

// Resolves a rect from anchors, pivot and size delta against the parent's rect. The position is
// not stored here: it lives in the node's local position, and the anchored position is the
// difference from a reference point that moves with the parent's shape. Setters that change the
// shape therefore go through ChangeShape, which notes the anchored positions, applies the change,
// drops cached sizes and moves the nodes back to match. The caches for size, parent rect and
// component roles are checked when they are read.
RectTransform* RectTransform::Create(std::string name, Node* parent) {
  Node* node = Node::Create(std::move(name), parent);
  auto& rect = Ensure(*node);
  // Under a parent whose pivot is off centre, local zero is not anchored zero: in a parent 200
  // wide with pivot x 0 the reference is x = 100, so the node has to move there.
  rect.SetAnchoredPosition({0, 0});
  return &rect;
}

RectTransform* RectTransform::Of(const Node& node) {
  // The rect is a final type and usually the node's first component: an exact type test finds it
  // without the cost of a cast per component.
  for (const auto& component : node.Components()) {
    const Component& each = *component;
    // A component no longer alive can still be in the list; passing over it lets Ensure add a
    // fresh rect.
    if (typeid(each) == typeid(RectTransform) && each.IsAlive()) return static_cast<RectTransform*>(component.get());
  }
  return nullptr;
}

RectTransform& RectTransform::Ensure(Node& node) {
  if (RectTransform* rect = Of(node)) return *rect;
  return *node.AddComponent<RectTransform>();
}

const RectTransform::Parts& RectTransform::GetParts() const {
  const auto& components = GetNode()->Components();
  // The key holds address and instance id in list order, because a new component can be allocated
  // at the address of a freed one. Enabling or disabling does not change the key.
  bool same = components.size() == _partsKey.size();
  for (std::size_t i = 0; same && i < components.size(); ++i) {
    same = components[i].get() == _partsKey[i].first && components[i]->InstanceId() == _partsKey[i].second;
  }
  if (same) return _parts;
  _partsKey.clear();
  _parts = Parts{};
  for (const auto& owned : components) {
    Component* component = owned.get();
    _partsKey.emplace_back(component, component->InstanceId());
    // The tests are independent, so a component that fills several roles is listed under each of
    // them.
    if (auto* graphic = dynamic_cast<Graphic*>(component)) _parts.graphics.push_back(graphic);
    if (auto* group = dynamic_cast<CanvasGroup*>(component)) _parts.canvasGroups.push_back(group);
    if (auto* clip = dynamic_cast<RectClip*>(component)) _parts.clips.push_back(clip);
    if (auto* element = dynamic_cast<ILayoutElement*>(component)) _parts.layoutElements.push_back({component, element});
    if (auto* controller = dynamic_cast<ILayoutController*>(component)) {
      _parts.layoutControllers.push_back({component, controller});
    }
    if (auto* layoutGroup = dynamic_cast<LayoutGroup*>(component)) _parts.layoutGroups.push_back(layoutGroup);
    if (auto* override = dynamic_cast<LayoutElement*>(component)) _parts.layoutOverrides.push_back(override);
  }
  return _parts;
}

RectTransform* RectTransform::ParentRect() const {
  const Node* parent = GetNode() ? GetNode()->Parent() : nullptr;
  if (!parent) return nullptr;
  // The node is compared so that a move to another parent is noticed. When the kept reference
  // yields null the search runs again, which finds a rect the parent gained later.
  if (_parentNode == parent) {
    if (auto* cached = _parentRect.Get()) return cached;
  }
  auto* found = Of(*parent);
  _parentNode = parent;
  _parentRect = Ref<RectTransform>(found);
  return found;
}

glm::vec2 RectTransform::Size() const {
  // Anchored at a point, the size does not depend on the parent.
  if (_anchorMin == _anchorMax) return _sizeDelta;
  const RectTransform* parent = ParentRect();
  // A kept size is returned without asking the parent, so it relies on ChangeShape clearing the
  // flag whenever the parent's shape changes.
  if (_sizeValid && _sizeParent == parent) return _size;
  const glm::vec2 parentSize = parent ? parent->Size() : glm::vec2(0);
  // In a parent 800 wide, anchors 0.25 and 0.75 with a size delta of -20 give 800 * 0.5 - 20 =
  // 380.
  _size = parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
  _sizeParent = parent;
  _sizeValid = true;
  return _size;
}

Rect RectTransform::GetRect() const {
  const glm::vec2 size = Size();
  const glm::vec2 min = -_pivot * size;
  return {min.x, min.y, size.x, size.y};
}

glm::vec2 RectTransform::AnchorReference() const {
  const RectTransform* parent = ParentRect();
  if (!parent) return {0, 0};
  const Rect parentRect = parent->GetRect();
  const glm::vec2 lo = parentRect.Min() + _anchorMin * parentRect.Size();
  const glm::vec2 hi = parentRect.Min() + _anchorMax * parentRect.Size();
  // The pivot picks the point between the anchors: a centred parent 400 wide spans -200 to 200, so
  // anchors 0 and 1 with pivot 0.25 give -200 + 400 * 0.25 = -100.
  return lo + (hi - lo) * _pivot;
}

glm::vec2 RectTransform::AnchoredPosition() const {
  return glm::vec2(GetNode()->LocalPosition()) - AnchorReference();
}

void RectTransform::PlaceAt(glm::vec2 anchoredPosition) {
  const glm::vec2 local = AnchorReference() + anchoredPosition;
  const glm::vec3& current = GetNode()->LocalPosition();
  if (current.x == local.x && current.y == local.y) return;
  // Layout owns x and y only; the node keeps its z.
  GetNode()->SetLocalPosition({local.x, local.y, current.z});
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) { PlaceAt(value); }

glm::vec2 RectTransform::OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
glm::vec2 RectTransform::OffsetMax() const { return AnchoredPosition() + _sizeDelta * (glm::vec2(1) - _pivot); }

void RectTransform::SaveDependents(Saved& saved) const {
  const Node* node = GetNode();
  for (std::size_t i = 0; i < node->ChildCount(); ++i) {
    auto* child = Of(*node->Child(i));
    if (!child) continue;
    // Children anchored at a point are saved too: their size stays, but their reference point
    // moves with this rect.
    saved.emplace_back(child, child->AnchoredPosition());
    // A stretched child changes size with this rect, which moves the reference points of its own children.
    if (child->_anchorMin != child->_anchorMax) child->SaveDependents(saved);
  }
}

template <typename Mutation>
void RectTransform::ChangeShape(Mutation&& mutate) {
  Saved saved;
  // Anchored positions are derived from the current shape, so they must be read before the
  // mutation runs.
  saved.emplace_back(this, AnchoredPosition());
  SaveDependents(saved);
  mutate();
  // Every rect whose size can follow this one's is among the saved ones.
  for (auto& [rect, anchored] : saved) rect->_sizeValid = false;
  // For a child anchored at x 0 in a centred parent that grows from 100 to 200 wide, the reference
  // goes from -50 to -100, so its local x drops by 50.
  for (auto& [rect, anchored] : saved) rect->PlaceAt(anchored);
}

void RectTransform::SetAnchorMin(glm::vec2 value) { SetAnchors(value, _anchorMax); }
void RectTransform::SetAnchorMax(glm::vec2 value) { SetAnchors(_anchorMin, value); }

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  ChangeShape([&] {
    _anchorMin = min;
    _anchorMax = max;
  });
}

void RectTransform::SetPivot(glm::vec2 value) {
  if (value == _pivot) return;
  ChangeShape([&] { _pivot = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  if (value == _sizeDelta) return;
  ChangeShape([&] { _sizeDelta = value; });
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  const glm::vec2 offset = value - OffsetMin();
  // The upper-right corner must stay put, so the pivot point takes only part of the move. With
  // anchored 0, size delta 100 and pivot 0.5, the minimum is -50; asking for -30 gives offset 20,
  // size delta 80 and anchored 10, and the maximum is still 10 + 40 = 50.
  const glm::vec2 anchored = AnchoredPosition() + offset * (glm::vec2(1) - _pivot);
  SetSizeDelta(_sizeDelta - offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  const glm::vec2 offset = value - OffsetMax();
  const glm::vec2 anchored = AnchoredPosition() + offset * _pivot;
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition(anchored);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Size()[axis] : 0.0f;
  glm::vec2 delta = _sizeDelta;
  // Solves the formula in Size for the size delta: a parent 800 wide with anchors 0 and 1 needs
  // -500 to make the rect 300 wide.
  delta[axis] = size - parentSize * (_anchorMax[axis] - _anchorMin[axis]);
  SetSizeDelta(delta);
}

void RectTransform::FillParent() {
  SetAnchors({0, 0}, {1, 1});
  SetSizeDelta({0, 0});
  SetAnchoredPosition({0, 0});
}

std::array<glm::vec3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {glm::vec3(r.x, r.y, 0), glm::vec3(r.x, r.YMax(), 0), glm::vec3(r.XMax(), r.YMax(), 0),
          glm::vec3(r.XMax(), r.y, 0)};
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  auto corners = GetLocalCorners();
  const glm::mat4& world = GetNode()->LocalToWorld();
  for (auto& corner : corners) corner = glm::vec3(world * glm::vec4(corner, 1));
  return corners;
}

Rect RectTransform::WorldBounds() const {
  const auto corners = GetWorldCorners();
  glm::vec2 lo(corners[0]);
  glm::vec2 hi(corners[0]);
  // All four corners count, since in a turned rect any of them can be the outermost.
  for (const auto& corner : corners) {
    lo = glm::min(lo, glm::vec2(corner));
    hi = glm::max(hi, glm::vec2(corner));
  }
  return RectFromMinMax(lo, hi);
}

bool RectTransform::ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const {
  const glm::mat4& world = GetNode()->LocalToWorld();
  // UI nodes turn about z only, so the 2D part of the matrix is what needs inverting.
  const float a = world[0][0], b = world[0][1], c = world[1][0], d = world[1][1];
  const float det = a * d - b * c;
  // A zero scale on x or y flattens the rect and has no inverse; `local` is then left unwritten.
  if (std::abs(det) < 1e-12f) return false;
  const glm::vec2 p = screenPoint - glm::vec2(world[3]);
  local = {(d * p.x - c * p.y) / det, (-b * p.x + a * p.y) / det};
  return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
  glm::vec2 local;
  return ScreenPointToLocal(screenPoint, local) && GetRect().Contains(local);
}

void RectTransform::MarkParentLayout() {
  if (RectTransform* parent = ParentRect()) LayoutRebuilder::MarkLayoutForRebuild(*parent);
}

void RectTransform::OnEnable() { MarkParentLayout(); }
void RectTransform::OnDisable() { MarkParentLayout(); }

}  // namespace Engine::UI
