// Text: a string drawn in its rect with a font size, colour, alignment, optional outline and bold.
#pragma once

#include <string>

#include "Engine/UI/Graphic.h"
#include "Engine/UI/ILayoutElement.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/UI/TextLayout.h"

namespace Engine::UI {

enum class HorizontalOverflow { Wrap, Overflow };
enum class VerticalOverflow { Truncate, Overflow };

struct TextOutline {
  bool enabled = false;
  glm::vec4 color{0, 0, 0, 1};
  float width = 2;  // UI units
};

class Text : public Graphic, public ILayoutElement {
 public:
  const std::string& GetText() const { return _text; }
  void SetText(std::string text);
  // The default font when empty.
  const std::string& Font() const { return _style.font; }
  void SetFont(std::string font);
  float FontSize() const { return _style.fontSize; }
  void SetFontSize(float size);
  bool Bold() const { return _style.bold; }
  void SetBold(bool bold);
  TextAnchor Alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  float LineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);
  HorizontalOverflow GetHorizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalOverflow value);
  // Lines that do not fit the rect's height are dropped under Truncate; Overflow (the default) keeps them.
  VerticalOverflow GetVerticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalOverflow value) { _verticalOverflow = value; }
  const TextOutline& Outline() const { return _outline; }
  void SetOutline(TextOutline outline) { _outline = outline; }

  const TextStyle& Style() const { return _style; }
  // The lines as laid out in the current rect.
  const TextLayout& Lines() const;

  void Populate(DrawList& list, const DrawContext& context) const override;

  float MinSize(int /*axis*/) const override { return 0; }
  // Width: the widest line unwrapped; height: the lines wrapped to the rect's width.
  float PreferredSize(int axis) const override;
  float FlexibleSize(int /*axis*/) const override { return -1; }

 private:
  const TextLayout& LayoutFor(float maxWidth) const;
  void Invalidate();

  std::string _text;
  TextStyle _style;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  float _lineSpacing = 1;
  HorizontalOverflow _horizontalOverflow = HorizontalOverflow::Wrap;
  VerticalOverflow _verticalOverflow = VerticalOverflow::Overflow;
  TextOutline _outline;

  // The last layouts (wrapped to the rect, and unwrapped), rebuilt when the text, style, width or measurer change.
  struct Cache {
    bool valid = false;
    float maxWidth = 0;
    const void* measurer = nullptr;
    TextLayout layout;
  };
  mutable Cache _wrapped;
  mutable Cache _unwrapped;
};

}  // namespace Engine::UI
