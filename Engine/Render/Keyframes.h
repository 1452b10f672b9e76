// Keyframes<T>: a value over normalised time made of linear pieces between keys. `Curve` (floats)
// and `Gradient` (colours) drive a particle's size and colour over its life.
#pragma once

#include <algorithm>
#include <vector>

#include "Engine/Render/Color.h"

namespace Engine {

template <typename T>
class Keyframes {
 public:
  struct Key {
    float time;
    T value;
  };

  explicit Keyframes(T constant) : _keys{{0, constant}} {}
  // Keys are sorted by time; an empty list reads as `fallback`.
  Keyframes(std::vector<Key> keys, T fallback) : _keys(std::move(keys)) {
    if (_keys.empty()) _keys.push_back({0, fallback});
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
  }
  static Keyframes Linear(T from, T to) { return Keyframes({{0, from}, {1, to}}, from); }

  // Before the first key the first value, after the last key the last value.
  T Evaluate(float time) const {
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    auto prev = next - 1;
    const float span = next->time - prev->time;
    return Mix(prev->value, next->value, span > 0 ? (time - prev->time) / span : 1.0f);
  }
  const std::vector<Key>& Keys() const { return _keys; }

 private:
  static float Mix(float a, float b, float t) { return a + (b - a) * t; }
  static Color Mix(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

  std::vector<Key> _keys;
};

using Curve = Keyframes<float>;
using Gradient = Keyframes<Color>;

}  // namespace Engine
