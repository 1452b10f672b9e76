// A deterministic text measurer for tests and runs without fonts.
#include "Engine/UI/FixedWidthTextMeasurer.h"

namespace Engine::UI {

int CountCodePoints(std::string_view text) {
  int count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

float FixedWidthTextMeasurer::Width(std::string_view text, const TextStyle& style) const {
  return static_cast<float>(CountCodePoints(text)) * style.fontSize * (style.bold ? BOLD_CHARACTER_WIDTH : CHARACTER_WIDTH);
}

float FixedWidthTextMeasurer::LineHeight(const TextStyle& style) const { return style.fontSize * LINE_HEIGHT; }

}  // namespace Engine::UI
