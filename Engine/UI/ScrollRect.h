// ScrollRect: a viewport that clips a larger content rect, moved by dragging, with fling and edge limits.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/RectOps.h"

namespace Engine::UI {

class RectTransform;

// Elastic lets the content be pulled past its edges and springs it back; Clamped stops it at the edges.
enum class MovementType { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = Ref<RectTransform>(content); }
  // The scroll view's own rect unless set; it gets a clip when it has none.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport);

  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool value) { _horizontal = value; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool value) { _vertical = value; }
  MovementType Movement() const { return _movementType; }
  void SetMovement(MovementType type) { _movementType = type; }
  // Seconds the elastic spring takes to bring the content back.
  float Elasticity() const { return _elasticity; }
  void SetElasticity(float seconds) { _elasticity = seconds; }
  bool Inertia() const { return _inertia; }
  void SetInertia(bool value) { _inertia = value; }
  // Fraction of the fling speed left after one second.
  float DecelerationRate() const { return _decelerationRate; }
  void SetDecelerationRate(float rate) { _decelerationRate = rate; }

  glm::vec2 Velocity() const { return _velocity; }
  void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = glm::vec2(0); }
  bool Dragging() const { return _dragging; }

  // 0..1 on each axis: 0 shows the content's left or bottom edge, 1 its right or top edge.
  glm::vec2 NormalizedPosition();
  void SetNormalizedPosition(glm::vec2 position);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

  // Raised with the normalized position whenever the content or view moves or changes size.
  Event<glm::vec2> onValueChanged;

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;

  // The offset that brings content moved by `delta` back within the view (zero when unrestricted).
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  // Displacement of elastic content pulled `overStretch` past its edge in a view of `viewSize`.
  static float RubberDelta(float overStretch, float viewSize);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void UpdateBounds();
  void SetContentAnchoredPosition(glm::vec2 position);
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(float value, int axis);
  bool LocalCursor(const PointerEventData& data, glm::vec2& local) const;

  Ref<RectTransform> _content;
  Ref<RectTransform> _viewport;
  bool _horizontal = true;
  bool _vertical = true;
  MovementType _movementType = MovementType::Elastic;
  float _elasticity = 0.1f;
  bool _inertia = true;
  float _decelerationRate = 0.135f;

  glm::vec2 _velocity{0};
  bool _dragging = false;
  glm::vec2 _pointerStartLocal{0};
  glm::vec2 _contentStartPosition{0};
  // In the viewport's local space.
  Rect _viewBounds;
  Rect _contentBounds;
  Rect _previousViewBounds;
  Rect _previousContentBounds;
  glm::vec2 _previousPosition{0};
};

}  // namespace Engine::UI
