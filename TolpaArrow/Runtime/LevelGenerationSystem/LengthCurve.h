// A curve from 0..1 to 0..1 given by keys and read with straight lines between them.
#pragma once

#include <vector>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

// Shapes a 0..1 input through a list of keys: Evaluate finds the first key at or after the input
// and blends from the key before it, holding the end values flat outside the keys.
struct CurveKey {
  float time = 0;
  float value = 0;
};

struct LengthCurve {
  std::vector<CurveKey> keys;  // ascending times

  float Evaluate(float t) const {
    // Without keys the input passes through unchanged.
    if (keys.empty()) return t;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].time) {
        const CurveKey& a = keys[i - 1];
        const CurveKey& b = keys[i];
        const float span = b.time - a.time;
        // Keys (0, 0) and (0.5, 0.8) give 0.4 at t = 0.25, halfway along the span.
        return span <= 0 ? b.value : a.value + (b.value - a.value) * ((t - a.time) / span);
      }
    }
    return keys.back().value;
  }
};

}  // namespace TolpaArrow

template <>
struct Platform::Json::Schema<TolpaArrow::CurveKey> {
  using T = TolpaArrow::CurveKey;
  static constexpr auto members = std::make_tuple(Field("time", &T::time), Field("value", &T::value));
};

template <>
struct Platform::Json::Schema<TolpaArrow::LengthCurve> {
  using T = TolpaArrow::LengthCurve;
  static constexpr auto members = std::make_tuple(Field("keys", &T::keys));
};
