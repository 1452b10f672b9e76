// Colours as "#RRGGBB" / "#RRGGBBAA" text.
#pragma once

#include <string>

#include <glm/vec4.hpp>

namespace Corvane::Runtime::Utils {

struct ColorExtension {
  // Each channel (red, green, blue, alpha; 0 to 1) is clamped, times 255 in single precision, rounded
  // half to even (0.5 gives 80); two upper-case hex digits per channel. NaN reads as 0.
  static std::string ToHex(const glm::vec4& color, bool includeAlpha = false);
  // One channel's byte value by the rule above.
  static int ChannelByte(float channel);
};

}  // namespace Corvane::Runtime::Utils
