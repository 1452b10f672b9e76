// ColorExtension: channel rounding and hex text.
#include "Corvane/Runtime/Utils/ColorExtension.h"

#include <algorithm>
#include <cmath>

#include "Platform/Format.h"

namespace Corvane::Runtime::Utils {
namespace {

// Turns float colour channels into hex text. ToHex sends each channel it prints through
// ChannelByte, which clamps, scales to 255 and rounds with ChannelRound. Exact halves go to the
// even neighbour, so 127.5 gives 128 and 126.5 gives 126.
int ChannelRound(float scaled) {
  const float lower = std::floor(scaled);
  const float fraction = scaled - lower;
  if (fraction > 0.5f) return static_cast<int>(lower) + 1;
  if (fraction < 0.5f) return static_cast<int>(lower);
  const int even = static_cast<int>(lower);
  return even % 2 == 0 ? even : even + 1;
}

}  // namespace

int ColorExtension::ChannelByte(float channel) {
  // NaN would pass through std::clamp, and converting it to int is undefined behaviour.
  if (std::isnan(channel)) return 0;
  const float scaled = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
  return std::clamp(ChannelRound(scaled), 0, 255);
}

std::string ColorExtension::ToHex(const glm::vec4& color, bool includeAlpha) {
  const int r = ChannelByte(color.r);
  const int g = ChannelByte(color.g);
  const int b = ChannelByte(color.b);
  if (!includeAlpha) return Platform::Format("#{0:X2}{1:X2}{2:X2}", r, g, b);
  return Platform::Format("#{0:X2}{1:X2}{2:X2}{3:X2}", r, g, b, ChannelByte(color.a));
}

}  // namespace Corvane::Runtime::Utils
