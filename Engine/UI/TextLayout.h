// Line breaking of UI text: paragraphs split at line breaks, then wrapped at spaces to a width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Engine/UI/ITextMeasurer.h"

namespace Engine::UI {

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float lineHeight = 0;  // line advance, spacing included
  float width = 0;       // widest line

  float Height() const { return lineHeight * static_cast<float>(lines.size()); }

  // Wraps at spaces to `maxWidth` (a negative width never wraps); a word wider than a line is broken
  // between characters. Empty text has no lines.
  static TextLayout Build(std::string_view text, const TextStyle& style, float lineSpacing, float maxWidth,
                          const ITextMeasurer& measurer);
};

}  // namespace Engine::UI
