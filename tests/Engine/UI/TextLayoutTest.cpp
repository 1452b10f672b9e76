// Line breaking: paragraphs, wrapping at spaces, long words broken between characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/UI/FixedWidthTextMeasurer.h"
#include "Engine/UI/TextLayout.h"

namespace {

using Engine::UI::FixedWidthTextMeasurer;
using Engine::UI::TextLayout;
using Engine::UI::TextStyle;

std::vector<std::string> Lines(const std::string& text, float maxWidth) {
  // Font size 10: every character is 5 wide.
  const TextLayout layout = TextLayout::Build(text, TextStyle{"", 10, false}, 1, maxWidth, FixedWidthTextMeasurer());
  std::vector<std::string> out;
  for (const auto& line : layout.lines) out.push_back(line.text);
  return out;
}

TEST(UiTextLayoutTest, WrapsAtSpacesAndLineBreaks) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", 100, {}},
      {"hello world", -1, {"hello world"}},
      {"hello world", 55, {"hello world"}},  // exactly 11 characters fit
      {"hello world", 54, {"hello", "world"}},
      {"one two three four", 40, {"one two", "three", "four"}},
      {"first\nsecond", 200, {"first", "second"}},
      {"first\r\n\nthird", 200, {"first", "", "third"}},
      {"abcdefghij", 20, {"abcd", "efgh", "ij"}},  // a word wider than a line
      {"ab abcdefghij", 20, {"ab", "abcd", "efgh", "ij"}},
      {"x", 1, {"x"}},  // at least one character per line
      {"h\xC3\xA9llo w\xC3\xB6rld", 25, {"h\xC3\xA9llo", "w\xC3\xB6rld"}},  // widths count characters, not bytes
  };
  for (const auto& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
}

TEST(UiTextLayoutTest, MeasuresLinesAndHeight) {
  const TextLayout layout = TextLayout::Build("ab\nabcd", TextStyle{"", 10, false}, 1.5f, -1, FixedWidthTextMeasurer());
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 10);
  EXPECT_FLOAT_EQ(layout.width, 20);
  EXPECT_FLOAT_EQ(layout.lineHeight, 18);  // 1.2 x 10 x 1.5
  EXPECT_FLOAT_EQ(layout.Height(), 36);
}

}  // namespace
