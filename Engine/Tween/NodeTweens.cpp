// Node transform tweens, all built on Tweens::To.
#include "Engine/Tween/NodeTweens.h"

#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Tween/Tweens.h"

namespace Engine {
namespace {

// The signed difference in (-180, 180].
float ShortestTurn(float from, float to) {
  // fmod keeps the sign and stays within one turn, so a single correction is enough. From 350 to
  // 10 the difference is -340, which becomes 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  // The equality makes an exact half turn always positive: -180 becomes 180.
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

// One coordinate of the local position; the others are read fresh at every step.
Tween TweenLocalAxis(Node* node, int axis, float end, float seconds) {
  // The axis is captured by value because the tween runs the lambdas after this call has returned.
  // It must be 0, 1 or 2.
  return Tweens::To(
      node, [axis](Node& n) { return n.LocalPosition()[axis]; },
      [axis](Node& n, float value) {
        glm::vec3 p = n.LocalPosition();
        p[axis] = value;
        n.SetLocalPosition(p);
      },
      end, seconds);
}

}  // namespace

Tween TweenLocalMove(Node* node, const glm::vec3& end, float seconds) {
  return Tweens::To(
      node, [](Node& n) { return n.LocalPosition(); }, [](Node& n, const glm::vec3& v) { n.SetLocalPosition(v); },
      end, seconds);
}

Tween TweenLocalMoveX(Node* node, float end, float seconds) { return TweenLocalAxis(node, 0, end, seconds); }

Tween TweenLocalMoveY(Node* node, float end, float seconds) { return TweenLocalAxis(node, 1, end, seconds); }

Tween TweenMove(Node* node, const glm::vec3& end, float seconds) {
  return Tweens::To(
      node, [](Node& n) { return n.Position(); }, [](Node& n, const glm::vec3& v) { n.SetPosition(v); }, end,
      seconds);
}

Tween TweenScale(Node* node, const glm::vec3& end, float seconds) {
  return Tweens::To(
      node, [](Node& n) { return n.LocalScale(); }, [](Node& n, const glm::vec3& v) { n.SetLocalScale(v); }, end,
      seconds);
}

Tween TweenScale(Node* node, float end, float seconds) { return TweenScale(node, glm::vec3(end), seconds); }

// Both modes animate the three Euler angles separately. Fast also installs a resolver that
// replaces the given end with the start plus the shortest turn on each axis, while FastBeyond360
// keeps the end as given.
Tween TweenLocalRotate(Node* node, const glm::vec3& endDegrees, float seconds, RotateMode mode) {
  Tween tween = Tweens::To(
      node, [](Node& n) { return n.LocalEulerAngles(); },
      [](Node& n, const glm::vec3& v) { n.SetLocalEulerAngles(v); }, endDegrees, seconds);
  if (mode == RotateMode::Fast) {
    // The resolver exists only on a vec3 value tween; with an empty handle or another kind of core
    // the cast gives null and the end stays unchanged.
    if (auto core = std::dynamic_pointer_cast<ValueTween<glm::vec3>>(tween.Core())) {
      // The resolved end may lie outside 0 to 360: from 350 to 10 it is 370, so the interpolation
      // passes through 360 instead of turning back.
      core->resolveEnd = [](const glm::vec3& start, const glm::vec3& end) {
        return start + glm::vec3(ShortestTurn(start.x, end.x), ShortestTurn(start.y, end.y),
                                 ShortestTurn(start.z, end.z));
      };
    }
  }
  return tween;
}

}  // namespace Engine
