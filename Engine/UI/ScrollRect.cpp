// ScrollRect: dragging, fling, elastic edges and normalized position.
#include "Engine/UI/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/RectClip.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

// Critically damped approach to a target (keeps its velocity between calls).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps the division below from blowing up when the smoothing time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // A step that passes the target lands on it with zero velocity, so the spring does not overshoot
  // the edge.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

void EnsureClip(RectTransform* rect) {
  if (rect && !rect->GetNode()->GetComponent<RectClip>()) rect->GetNode()->AddComponent<RectClip>();
}

}  // namespace

void ScrollRect::Awake() {
  // The rect has to exist first, because Viewport falls back to it when none is set.
  RectTransform::Ensure(*GetNode());
  EnsureClip(Viewport());
}

RectTransform* ScrollRect::Viewport() const {
  if (auto* viewport = _viewport.Get()) return viewport;
  return RectTransform::Of(*GetNode());
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  _viewport = Ref<RectTransform>(viewport);
  EnsureClip(Viewport());
}

void ScrollRect::UpdateBounds() {
  RectTransform* viewport = Viewport();
  RectTransform* content = Content();
  if (!viewport) return;
  _viewBounds = viewport->GetRect();
  if (!content) {
    _contentBounds = {};
    return;
  }
  // The limits start reversed so that the first converted corner sets both. If they are still
  // reversed after the loop, no corner could be converted.
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec3& corner : content->GetWorldCorners()) {
    glm::vec2 local;
    if (!viewport->ScreenPointToLocal(glm::vec2(corner), local)) continue;
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  if (lo.x > hi.x) lo = hi = glm::vec2(0);
  _contentBounds = RectFromMinMax(lo, hi);
  // Content smaller than the view counts as view-sized, grown about its pivot, so it rests at its pivot's side.
  const glm::vec2 excess = _viewBounds.Size() - _contentBounds.Size();
  const glm::vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if (excess[axis] <= 0) continue;
    if (axis == 0) {
      _contentBounds.x -= excess.x * pivot.x;
      _contentBounds.width += excess.x;
    } else {
      // Content 200 tall with pivot y 1 in a view 300 tall has an excess of 100: the minimum drops
      // by 100 and the top edge stays where it was.
      _contentBounds.y -= excess.y * pivot.y;
      _contentBounds.height += excess.y;
    }
  }
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0);
  if (_movementType == MovementType::Unrestricted) return offset;
  // Works on the bounds as last measured, so UpdateBounds must have run since the content moved.
  // With the view at 0 to 100 and content at 0 to 300, a delta of 20 opens a gap on the left and
  // gives an offset of -20.
  const glm::vec2 lo = _contentBounds.Min() + delta;
  const glm::vec2 hi = RectMax(_contentBounds) + delta;
  if (_horizontal) {
    if (lo.x > _viewBounds.x) {
      offset.x = _viewBounds.x - lo.x;
    } else if (hi.x < _viewBounds.XMax()) {
      offset.x = _viewBounds.XMax() - hi.x;
    }
  }
  if (_vertical) {
    if (hi.y < _viewBounds.YMax()) {
      offset.y = _viewBounds.YMax() - hi.y;
    } else if (lo.y > _viewBounds.y) {
      offset.y = _viewBounds.y - lo.y;
    }
  }
  return offset;
}

float ScrollRect::RubberDelta(float overStretch, float viewSize) {
  if (viewSize <= 0) return 0;
  // The pull flattens out and never reaches the view size: 100 past the edge in a view of 100
  // gives 1 - 1 / 1.55, about 35.5.
  const float pulled = 1 - 1 / (std::abs(overStretch) * 0.55f / viewSize + 1);
  return pulled * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = Content();
  if (!content) return;
  const glm::vec2 current = content->AnchoredPosition();
  if (!_horizontal) position.x = current.x;
  if (!_vertical) position.y = current.y;
  if (position == current) return;
  content->SetAnchoredPosition(position);
  // The content has moved, so bounds measured before are stale for whoever reads them next.
  UpdateBounds();
}

bool ScrollRect::LocalCursor(const PointerEventData& data, glm::vec2& local) const {
  RectTransform* viewport = Viewport();
  return viewport && viewport->ScreenPointToLocal(data.position, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) _velocity = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (data.button != PointerButton::Left || !Content()) return;
  UpdateBounds();
  // From where the press began, so the content stays under the finger over the drag threshold too.
  RectTransform* viewport = Viewport();
  if (!viewport || !viewport->ScreenPointToLocal(data.pressPosition, _pointerStartLocal)) return;
  _contentStartPosition = Content()->AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!_dragging || data.button != PointerButton::Left || !Content()) return;
  glm::vec2 local;
  if (!LocalCursor(data, local)) return;
  UpdateBounds();
  // Measured from the start of the drag rather than the last event, so edge corrections do not add
  // up from one event to the next.
  glm::vec2 position = _contentStartPosition + (local - _pointerStartLocal);
  const glm::vec2 offset = CalculateOffset(position - Content()->AnchoredPosition());
  position += offset;
  if (_movementType == MovementType::Elastic) {
    for (int axis = 0; axis < 2; ++axis) {
      // The offset has already put the content at its edge and points back into the view, so
      // subtracting its rubber value moves it out again. Pulled 100 too far in a view of 100, the
      // offset is -100 and the content ends about 35.5 past the edge.
      if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], _viewBounds.Size()[axis]);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
  if (data.button == PointerButton::Left) _dragging = false;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (!content) return;
  UpdateBounds();
  const float dt = Time::UnscaledDeltaTime();
  const glm::vec2 offset = CalculateOffset(glm::vec2(0));
  if (!_dragging && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
    glm::vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (_movementType == MovementType::Elastic && offset[axis] != 0) {
        float speed = _velocity[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, _elasticity, dt);
        // Speeds below one unit per second count as rest, which lets the movement end.
        _velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
      } else if (_inertia) {
        // The power makes the slowdown independent of frame rate: at a rate of 0.135, two steps of
        // half a second each keep about 0.367, together 0.135.
        _velocity[axis] *= std::pow(_decelerationRate, dt);
        if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
        position[axis] += _velocity[axis] * dt;
      } else {
        _velocity[axis] = 0;
      }
    }
    // The bounds still describe the content before this step, so the check takes the planned move
    // as its delta.
    if (_movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && _inertia && dt > 0) {
    // Must run before the previous position is overwritten below, or the drag would always measure
    // zero speed.
    const glm::vec2 fresh = (content->AnchoredPosition() - _previousPosition) / dt;
    // Blending evens out jerky input: a step of 0.02 s goes 0.2 of the way to the fresh speed, and
    // from 0.1 s on it is taken whole.
    _velocity = glm::mix(_velocity, fresh, std::min(dt * 10, 1.0f));
  }
  if (_viewBounds != _previousViewBounds || _contentBounds != _previousContentBounds ||
      content->AnchoredPosition() != _previousPosition) {
    // Saved before the listeners run, so a scroll made by one of them shows up as a change in the
    // next LateUpdate.
    _previousViewBounds = _viewBounds;
    _previousContentBounds = _contentBounds;
    _previousPosition = content->AnchoredPosition();
    onValueChanged.InvokeSafe(NormalizedPosition());
  }
}

float ScrollRect::NormalizedOnAxis(int axis) {
  UpdateBounds();
  const float contentSize = _contentBounds.Size()[axis];
  const float viewSize = _viewBounds.Size()[axis];
  const float contentMin = _contentBounds.Min()[axis];
  const float viewMin = _viewBounds.Min()[axis];
  // Nothing is hidden here, and the division below could be by zero.
  if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
  // Content 300 wide starting at -50 in a view 100 wide starting at 0 gives 50 / 200 = 0.25.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

glm::vec2 ScrollRect::NormalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = Content();
  if (!content) return;
  UpdateBounds();
  const float hidden = _contentBounds.Size()[axis] - _viewBounds.Size()[axis];
  // The inverse of NormalizedOnAxis: 0.25 with 200 hidden wants the content's minimum at -50. The
  // node is then shifted by the gap between that and the measured minimum.
  const float wantedMin = _viewBounds.Min()[axis] - value * hidden;
  glm::vec3 local = content->GetNode()->LocalPosition();
  const float moved = local[axis] + wantedMin - _contentBounds.Min()[axis];
  if (std::abs(local[axis] - moved) > 0.01f) {
    local[axis] = moved;
    content->GetNode()->SetLocalPosition(local);
    // A fling still running would carry the content away from the position just set.
    _velocity[axis] = 0;
    UpdateBounds();
  }
}

}  // namespace Engine::UI
