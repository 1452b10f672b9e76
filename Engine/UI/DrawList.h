// The UI's output for one frame: quads and text runs in draw order, in window pixels (origin top-left, y down).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/UI/RectOps.h"

namespace Engine::UI {

// A textured or flat quadrilateral. Corners run lower-left, upper-left, upper-right, lower-right as seen on
// screen; draw it as the triangles (0, 1, 2) and (0, 2, 3).
struct DrawQuad {
  std::array<glm::vec2, 4> points{};
  std::array<glm::vec2, 4> uvs{};  // texture coordinates, v down
  glm::vec4 color{1};              // tint, alpha included
  std::string sprite;              // empty: a flat quad of the colour
  glm::vec2 spriteSize{0};         // the whole sprite's size on screen in pixels, to pick its resolution
  int clip = -1;                   // index into DrawList::Clips(), -1 for none
};

// One line of text. The renderer places its measured text inside `box`: horizontally by `align`
// (0 left, 0.5 centre, 1 right) and centred vertically.
struct DrawText {
  std::string text;
  Rect box;
  float align = 0;
  float fontSize = 14;  // pixels
  glm::vec4 color{1};
  bool bold = false;
  std::string font;
  float outlineWidth = 0;  // pixels; 0 for none
  glm::vec4 outlineColor{0, 0, 0, 1};
  int clip = -1;
};

struct DrawCommand {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  std::size_t index = 0;  // into Quads() or Texts()
};

class DrawList {
 public:
  void Clear();
  // A clip rect in window pixels; answers its index.
  int AddClip(const Rect& rect);
  void AddQuad(DrawQuad quad);
  void AddText(DrawText text);

  const std::vector<DrawCommand>& Commands() const { return _commands; }
  const std::vector<DrawQuad>& Quads() const { return _quads; }
  const std::vector<DrawText>& Texts() const { return _texts; }
  const std::vector<Rect>& Clips() const { return _clips; }
  // The clip of a command, or null.
  const Rect* ClipOf(int clip) const { return clip >= 0 ? &_clips[static_cast<std::size_t>(clip)] : nullptr; }

 private:
  std::vector<DrawCommand> _commands;
  std::vector<DrawQuad> _quads;
  std::vector<DrawText> _texts;
  std::vector<Rect> _clips;
};

}  // namespace Engine::UI
