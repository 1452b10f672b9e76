// What the UI needs to know about fonts: the width of a run of text and the height of a line.
#pragma once

#include <string>
#include <string_view>

namespace Engine::UI {

struct TextStyle {
  std::string font;  // empty: the default font
  float fontSize = 14;
  bool bold = false;
};

class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Width of one line of UTF-8 text, in the same units as the font size.
  virtual float Width(std::string_view text, const TextStyle& style) const = 0;
  virtual float LineHeight(const TextStyle& style) const = 0;
};

}  // namespace Engine::UI
