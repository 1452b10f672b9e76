// Text: cached line layout, preferred sizes and one draw run per line.
#include "Engine/UI/Text.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {

// Lays out a string lazily and turns it into one draw run per non-empty line. Setters that affect
// line breaking or size ignore equal values, then drop the cached layouts and mark the layout
// dirty; LayoutFor rebuilds on the next request. PreferredSize and Populate read the same caches,
// so measuring and drawing agree on the lines.
void Text::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  Invalidate();
  MarkLayoutDirty();
}

void Text::SetFont(std::string font) {
  if (font == _style.font) return;
  _style.font = std::move(font);
  Invalidate();
  MarkLayoutDirty();
}

void Text::SetFontSize(float size) {
  size = std::max(size, 0.0f);
  if (size == _style.fontSize) return;
  _style.fontSize = size;
  Invalidate();
  MarkLayoutDirty();
}

void Text::SetBold(bool bold) {
  if (bold == _style.bold) return;
  _style.bold = bold;
  Invalidate();
  MarkLayoutDirty();
}

void Text::SetLineSpacing(float spacing) {
  if (spacing == _lineSpacing) return;
  _lineSpacing = spacing;
  Invalidate();
  MarkLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalOverflow value) {
  if (value == _horizontalOverflow) return;
  // The caches stay valid here: the mode only decides which of the two Lines asks for.
  _horizontalOverflow = value;
  MarkLayoutDirty();
}

void Text::Invalidate() {
  _wrapped.valid = false;
  _unwrapped.valid = false;
}

const TextLayout& Text::LayoutFor(float maxWidth) const {
  const ITextMeasurer& measurer = UiSystem::Get().TextMeasurer();
  // Two slots keep the unwrapped width query and the wrapped lines from evicting each other. The
  // returned reference shows new content once its slot is rebuilt.
  Cache& cache = maxWidth < 0 ? _unwrapped : _wrapped;
  if (!cache.valid || cache.maxWidth != maxWidth || cache.measurer != &measurer) {
    cache.layout = TextLayout::Build(_text, _style, _lineSpacing, maxWidth, measurer);
    cache.maxWidth = maxWidth;
    cache.measurer = &measurer;
    cache.valid = true;
  }
  return cache.layout;
}

const TextLayout& Text::Lines() const {
  const RectTransform* rect = GetRectTransform();
  const bool wrap = _horizontalOverflow == HorizontalOverflow::Wrap && rect;
  // A negative width means no wrapping, so a rect of negative width is clamped to 0 and still
  // wraps.
  return LayoutFor(wrap ? std::max(rect->Size().x, 0.0f) : -1.0f);
}

float Text::PreferredSize(int axis) const {
  // The height depends on the rect's current width, so the width has to be settled before the
  // height is asked for.
  return axis == 0 ? LayoutFor(-1).width : Lines().Height();
}

void Text::Populate(DrawList& list, const DrawContext& context) const {
  const RectTransform* rect = GetRectTransform();
  if (!rect || _text.empty()) return;
  const TextLayout& layout = Lines();
  const Rect box = rect->GetRect();
  std::size_t count = layout.lines.size();
  if (_verticalOverflow == VerticalOverflow::Truncate && layout.lineHeight > 0) {
    // A height of 50 with lines of 20 keeps 2 lines. The slack keeps all 3 when a height of 60
    // divides to slightly under 3.
    count = std::min(count, static_cast<std::size_t>(std::floor(box.height / layout.lineHeight + 1e-3f)));
  }
  const float height = layout.lineHeight * static_cast<float>(count);
  const float align = HorizontalFraction(_alignment);
  // Y points up here. With a box of 100, two lines of 20 and middle alignment, the first line
  // starts 30 below the top edge.
  float top = box.YMax() - (box.height - height) * VerticalFractionFromTop(_alignment);

  const glm::mat4& world = GetNode()->LocalToWorld();
  // The length of the transformed y axis is the node's vertical scale; font size and outline width
  // follow it.
  const float scale = glm::length(glm::vec2(world[1]));
  const glm::vec4 color = DrawColor(context.alpha);
  for (std::size_t i = 0; i < count; ++i, top -= layout.lineHeight) {
    const TextLine& line = layout.lines[i];
    // Blank lines add no run but still take their height, because the loop header moves top.
    if (line.text.empty()) continue;
    const float left = box.x + (box.width - line.width) * align;
    // The line's box in window pixels: the bounds of its corners.
    glm::vec2 lo(1e30f), hi(-1e30f);
    for (glm::vec2 corner : {glm::vec2(left, top - layout.lineHeight), glm::vec2(left + line.width, top)}) {
      const glm::vec2 point = UiToWindow(glm::vec2(world * glm::vec4(corner, 0, 1)), context.screenHeight);
      lo = glm::min(lo, point);
      hi = glm::max(hi, point);
    }
    DrawText run;
    run.text = line.text;
    run.box = RectFromMinMax(lo, hi);
    run.align = align;
    run.fontSize = _style.fontSize * scale;
    run.color = color;
    run.bold = _style.bold;
    run.font = _style.font;
    if (_outline.enabled) {
      run.outlineWidth = _outline.width * scale;
      run.outlineColor = _outline.color;
      // The outline fades with the text: an outline alpha of 0.8 under a text alpha of 0.5 gives
      // 0.4.
      run.outlineColor.a *= color.a;
    }
    run.clip = context.clip;
    list.AddText(std::move(run));
  }
}

}  // namespace Engine::UI
