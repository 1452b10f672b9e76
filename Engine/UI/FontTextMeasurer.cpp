// Text sizes from the font library, at the font size rounded to whole pixels and scaled back.
#include "Engine/UI/FontTextMeasurer.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/FontLibrary.h"

namespace Engine::UI {
namespace {

// Measures text at a whole-pixel size within the font library's limits, then scales the result
// back to the requested size. Font sizes of zero or less return 0 before any measuring, which also
// keeps them from the fallback.
int PixelSize(const TextStyle& style) {
  return std::clamp(static_cast<int>(std::lround(style.fontSize)), FontLibrary::MIN_SIZE, FontLibrary::MAX_SIZE);
}

FontStyle StyleOf(const TextStyle& style) { return style.bold ? FontStyle::Bold : FontStyle::Regular; }

}  // namespace

float FontTextMeasurer::Width(std::string_view text, const TextStyle& style) const {
  if (style.fontSize <= 0) return 0;
  const int size = PixelSize(style);
  const glm::ivec2 measured = FontLibrary::Measure(text, size, StyleOf(style));
  // The height is tested because a width of 0 can be a correct answer for empty text.
  if (measured.y == 0) return _fallback.Width(text, style);
  // If 14 is within the limits, size 14.4 measures at 14, and 70 pixels become 72.
  return static_cast<float>(measured.x) * style.fontSize / static_cast<float>(size);
}

float FontTextMeasurer::LineHeight(const TextStyle& style) const {
  if (style.fontSize <= 0) return 0;
  const int size = PixelSize(style);
  const glm::ivec2 measured = FontLibrary::Measure("", size, StyleOf(style));
  if (measured.y == 0) return _fallback.LineHeight(style);
  return static_cast<float>(measured.y) * style.fontSize / static_cast<float>(size);
}

}  // namespace Engine::UI
