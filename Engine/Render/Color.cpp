// Colour helpers.
#include "Engine/Render/Color.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Converts colour channels between bytes and floats and blends colours, without clamping the
// channels that Lerp is given.
Color Color::FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha) {
  return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

std::uint8_t Color::ToByte(float channel) {
  if (!(channel > 0)) return 0;  // also NaN
  if (channel >= 1) return 255;
  // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<std::uint8_t>(channel * 255.0f + 0.5f);
}

}  // namespace Engine
