// Line breaking of UI text.
#include "Engine/UI/TextLayout.h"

#include <algorithm>

namespace Engine::UI {
namespace {

// Small slack so a line measured at exactly the width still fits despite rounding.
constexpr float FIT_SLACK = 1e-3f;

std::size_t NextCodePoint(std::string_view text, std::size_t at) {
  ++at;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

class LineBreaker {
 public:
  LineBreaker(const TextStyle& style, float maxWidth, const ITextMeasurer& measurer, TextLayout& out)
      : _style(style), _maxWidth(maxWidth), _measurer(measurer), _out(out) {}

  void Paragraph(std::string_view paragraph) {
    if (_maxWidth < 0) {
      Push(std::string(paragraph));
      return;
    }
    std::string line;
    bool lineStarted = false;
    std::size_t start = 0;
    while (start <= paragraph.size()) {
      std::size_t space = paragraph.find(' ', start);
      if (space == std::string_view::npos) space = paragraph.size();
      std::string_view word = paragraph.substr(start, space - start);
      std::string candidate = lineStarted ? line + " " + std::string(word) : std::string(word);
      if (Fits(candidate)) {
        line = std::move(candidate);
      } else {
        if (lineStarted) Push(std::move(line));
        line = BreakLongWord(word);
      }
      lineStarted = true;
      start = space + 1;
    }
    Push(std::move(line));
  }

 private:
  bool Fits(const std::string& text) const { return _measurer.Width(text, _style) <= _maxWidth + FIT_SLACK; }

  // Pushes whole lines of a word too wide for one line; answers what is left of it (a single character
  // too wide for the line is left too: it becomes a line of its own).
  std::string BreakLongWord(std::string_view word) {
    while (NextCodePoint(word, 0) < word.size() && !Fits(std::string(word))) {
      std::size_t cut = NextCodePoint(word, 0);  // at least one character per line
      for (std::size_t next = NextCodePoint(word, cut); next <= word.size(); next = NextCodePoint(word, next)) {
        if (!Fits(std::string(word.substr(0, next)))) break;
        cut = next;
        if (next == word.size()) break;
      }
      Push(std::string(word.substr(0, cut)));
      word.remove_prefix(cut);
    }
    return std::string(word);
  }

  void Push(std::string text) {
    const float width = _measurer.Width(text, _style);
    _out.width = std::max(_out.width, width);
    _out.lines.push_back({std::move(text), width});
  }

  const TextStyle& _style;
  float _maxWidth;
  const ITextMeasurer& _measurer;
  TextLayout& _out;
};

}  // namespace

TextLayout TextLayout::Build(std::string_view text, const TextStyle& style, float lineSpacing, float maxWidth,
                             const ITextMeasurer& measurer) {
  TextLayout layout;
  layout.lineHeight = measurer.LineHeight(style) * lineSpacing;
  if (text.empty()) return layout;
  LineBreaker breaker(style, maxWidth, measurer, layout);
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    breaker.Paragraph(paragraph);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return layout;
}

}  // namespace Engine::UI
