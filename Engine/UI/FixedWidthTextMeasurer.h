// A deterministic text measurer with no font behind it: every character has the same width.
#pragma once

#include "Engine/UI/ITextMeasurer.h"

namespace Engine::UI {

class FixedWidthTextMeasurer final : public ITextMeasurer {
 public:
  // Widths and line height as fractions of the font size.
  static constexpr float CHARACTER_WIDTH = 0.5f;
  static constexpr float BOLD_CHARACTER_WIDTH = 0.55f;
  static constexpr float LINE_HEIGHT = 1.2f;

  float Width(std::string_view text, const TextStyle& style) const override;
  float LineHeight(const TextStyle& style) const override;
};

// Number of code points in UTF-8 text (continuation bytes are not counted).
int CountCodePoints(std::string_view text);

}  // namespace Engine::UI
