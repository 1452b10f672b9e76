// A tween of one value (float, 2/3/4-vector or colour) read and written through functions.
#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include <glm/glm.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

template <typename V>
concept TweenValue = std::is_same_v<V, float> || std::is_same_v<V, glm::vec2> || std::is_same_v<V, glm::vec3> ||
                     std::is_same_v<V, glm::vec4>;

template <TweenValue V>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<V()>;
  using Setter = std::function<void(const V&)>;
  // Rewrites the end value once the start is known (for instance the shortest way round a turn).
  using EndResolver = std::function<V(const V& start, const V& end)>;

  // `target` decides liveness and identity; `hasTarget` false makes a free-standing value tween.
  ValueTween(Ref<Object> target, bool hasTarget, Getter get, Setter set, V end, float seconds)
      : _target(std::move(target)), _hasTarget(hasTarget), _get(std::move(get)), _set(std::move(set)), _endGiven(end),
        _start(end), _end(end) {
    duration = seconds;
  }

  EndResolver resolveEnd;

  const Object* Target() const override { return _hasTarget ? _target.Raw() : nullptr; }
  bool TargetAlive() const override { return !_hasTarget || static_cast<bool>(_target); }

  bool MakeFrom() override {
    if (!TargetAlive() || Started()) return false;
    const V current = _get();
    _start = relative ? current + _endGiven : _endGiven;
    _end = current;
    _from = true;
    _set(_start);
    return true;
  }

  const V& StartValue() const { return _start; }
  const V& EndValue() const { return _end; }

 protected:
  void Begin() override {
    if (_from) return;
    _start = _get();
    _end = relative ? _start + _endGiven : _endGiven;
    if (resolveEnd) _end = resolveEnd(_start, _end);
  }

  void Render(double local, bool forward, bool /*callbacks*/) override {
    if (!TargetAlive()) return;
    const double length = LoopDuration();
    const float progress = length > 0 ? static_cast<float>(local / length) : 1.0f;
    const float f = EaseEvaluate(ease, forward ? progress : 1.0f - progress);
    // Written so that f = 0 and f = 1 give the start and end values exactly.
    _set(_start * (1.0f - f) + _end * f);
  }

 private:
  Ref<Object> _target;
  bool _hasTarget;
  Getter _get;
  Setter _set;
  V _endGiven;
  V _start;
  V _end;
  bool _from = false;
};

}  // namespace Engine
