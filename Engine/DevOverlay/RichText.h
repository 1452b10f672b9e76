// RichText: the markup of the game's texts as developer panels show it: <b>…</b>, <i>…</i>,
// <color=#RRGGBB[AA]>…</color> (or a colour name), <size=N>…</size> (kept at the panel's size). Anything
// else in angle brackets is plain text, and an unclosed tag runs to the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Render/Color.h"

namespace Engine::RichText {

struct Run {
  std::string text;
  std::optional<Color> color;  // none: the panel's text colour
  bool bold = false;
  bool italic = false;

  bool operator==(const Run&) const = default;
};

// The runs in order; neighbouring runs of one style are merged, empty runs dropped.
std::vector<Run> Parse(std::string_view markup);
// The text without its tags.
std::string Plain(std::string_view markup);
// "#RRGGBB", "#RRGGBBAA" or a colour name (red, green, blue, white, black, yellow, cyan, magenta, grey,
// gray, orange); none for anything else.
std::optional<Color> ParseColor(std::string_view text);

}  // namespace Engine::RichText

namespace Engine::DevWidgets {

// The markup drawn in its colours and faces, wrapped to the panel's width; tabs become four spaces.
void RichText(std::string_view markup);

}  // namespace Engine::DevWidgets
