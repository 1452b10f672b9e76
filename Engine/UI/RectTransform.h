// RectTransform: the 2D layout of a UI node (anchors, pivot, anchored position, size) over the node's transform.
//
// UI space is the screen in pixels with the origin at the bottom-left and y up; a canvas root maps its
// rect onto the whole screen, so the world position of a UI node is its screen position. The rect's
// x and y place the node's local position: the anchored position is the node's local position minus the
// anchor reference point in the parent's rect, so moving the node moves the anchored position with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RectOps.h"

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class ILayoutController;
class ILayoutElement;
class LayoutElement;
class LayoutGroup;
class RectClip;

class RectTransform final : public Component {
 public:
  // A component seen through one of its interfaces.
  template <typename T>
  struct Facet {
    Component* component;
    T* as;
  };
  // The node's UI components by role, in the node's order (enabled or not).
  struct Parts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> canvasGroups;
    std::vector<RectClip*> clips;
    std::vector<Facet<ILayoutElement>> layoutElements;
    std::vector<Facet<ILayoutController>> layoutControllers;
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<LayoutElement*> layoutOverrides;
  };

  // A new node under `parent` (or a scene root) with a rect of the default shape: anchors and pivot at
  // the centre, 100 x 100, anchored position zero.
  static RectTransform* Create(std::string name, Node* parent);
  // The node's rect, or null. Quicker than a general component lookup: the walks of the UI ask often.
  static RectTransform* Of(const Node& node);
  // The node's rect, added when it has none.
  static RectTransform& Ensure(Node& node);

  // Looked up once and kept until the node's components change.
  const Parts& GetParts() const;

  glm::vec2 AnchorMin() const { return _anchorMin; }
  glm::vec2 AnchorMax() const { return _anchorMax; }
  glm::vec2 Pivot() const { return _pivot; }
  glm::vec2 SizeDelta() const { return _sizeDelta; }
  glm::vec2 AnchoredPosition() const;
  // Corners of the rect relative to the anchor corners (lower-left and upper-right).
  glm::vec2 OffsetMin() const;
  glm::vec2 OffsetMax() const;

  // Anchor, pivot and size changes keep the anchored position; children keep theirs.
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);
  void SetSizeDelta(glm::vec2 value);
  void SetAnchoredPosition(glm::vec2 value);
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Sets the rect's size on one axis (0 x, 1 y) whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  // Anchors at the parent's corners and zero offsets: the rect fills its parent.
  void FillParent();

  // The rect in the node's local space (its minimum corner is -pivot * size).
  Rect GetRect() const;
  glm::vec2 Size() const;
  // Corners in the order lower-left, upper-left, upper-right, lower-right.
  std::array<glm::vec3, 4> GetLocalCorners() const;
  std::array<glm::vec3, 4> GetWorldCorners() const;
  // The screen-aligned bounds of the world corners.
  Rect WorldBounds() const;
  // A point in UI space in the node's local space; false when the node's transform cannot be inverted.
  bool ScreenPointToLocal(glm::vec2 screenPoint, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screenPoint) const;

  // The rect of the parent node, null when it has none.
  RectTransform* ParentRect() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  using Saved = std::vector<std::pair<RectTransform*, glm::vec2>>;
  glm::vec2 AnchorReference() const;
  void PlaceAt(glm::vec2 anchoredPosition);
  // Applies a change of this rect's shape, keeping the anchored positions of it and of the rects whose
  // reference points depend on it.
  template <typename Mutation>
  void ChangeShape(Mutation&& mutate);
  void SaveDependents(Saved& saved) const;
  void MarkParentLayout();

  glm::vec2 _anchorMin{0.5f};
  glm::vec2 _anchorMax{0.5f};
  glm::vec2 _pivot{0.5f};
  glm::vec2 _sizeDelta{100.0f};
  mutable std::vector<std::pair<const Component*, std::uint64_t>> _partsKey;
  mutable Parts _parts;
  // The size of a stretched rect, kept until its shape or its parent's changes.
  mutable glm::vec2 _size{0};
  mutable const RectTransform* _sizeParent = nullptr;
  mutable bool _sizeValid = false;
  mutable Ref<RectTransform> _parentRect;
  mutable const Node* _parentNode = nullptr;
};

}  // namespace Engine::UI
