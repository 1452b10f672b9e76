// The markup of developer panels' texts: runs with colours and faces, and what is not markup.
#include "Engine/DevOverlay/RichText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Engine::Color;
using Engine::RichText::Parse;
using Engine::RichText::ParseColor;
using Engine::RichText::Plain;
using TextRun = Engine::RichText::Run;

TEST(RichTextTest, TagsBecomeRunsOfColourAndFace) {
  const Color green{0, 1, 0, 1};
  const Color white{1, 1, 1, 1};
  EXPECT_EQ(Parse("<color=#00FF00><b>✓ SUCCESS</b></color> done"),
            (std::vector<TextRun>{{"✓ SUCCESS", green, true, false}, {" done", std::nullopt, false, false}}));
  // Nested colours come back to the outer one; sizes are dropped; neighbours of one style merge.
  EXPECT_EQ(Parse("<color=#FFFFFF>Total: <b>2</b> <color=red>!</color>.</color>"),
            (std::vector<TextRun>{{"Total: ", white, false, false},
                              {"2", white, true, false},
                              {" ", white, false, false},
                              {"!", Color(1, 0, 0, 1), false, false},
                              {".", white, false, false}}));
  EXPECT_EQ(Parse("<size=14><b>Event Summary</b></size>\n"), (std::vector<TextRun>{{"Event Summary", std::nullopt, true, false}, {"\n", std::nullopt, false, false}}));
  EXPECT_EQ(Parse("<i>a</i><B>b</B>"), (std::vector<TextRun>{{"a", std::nullopt, false, true}, {"b", std::nullopt, true, false}}));
}

TEST(RichTextTest, WhatIsNotOneOfItsTagsStaysText) {
  for (const char* text : {"a < b > c", "<unknown>x</unknown>", "<color=nope>x", "<b=1>x", "<>", "<", "x</color"}) {
    EXPECT_EQ(Plain(text), text) << text;
  }
  EXPECT_EQ(Plain("{\"json\": \"<tag>\"}"), "{\"json\": \"<tag>\"}");
  // An unclosed tag runs to the end; a stray closing tag is dropped.
  EXPECT_EQ(Parse("<b>open"), (std::vector<TextRun>{{"open", std::nullopt, true, false}}));
  EXPECT_EQ(Plain("a</b></color>b"), "ab");
}

TEST(RichTextTest, ColoursByHexOrName) {
  EXPECT_EQ(ParseColor("#FF0000"), Color(1, 0, 0, 1));
  EXPECT_EQ(ParseColor("#00ff0080"), Color(0, 1, 0, 128 / 255.0f));
  EXPECT_EQ(ParseColor("White"), Color(1, 1, 1, 1));
  for (const char* bad : {"", "#", "#12345", "#GG0000", "#1234567", "purple-ish"}) EXPECT_EQ(ParseColor(bad), std::nullopt) << bad;
}

}  // namespace
