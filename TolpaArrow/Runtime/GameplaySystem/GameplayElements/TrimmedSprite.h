// TrimmedSprite: a creature sprite cut down to the part of its picture that is drawn, with the pivot
// kept on the picture's centre, so a part covers only the pixels it paints (the software rasteriser's
// cost follows the area of every quad, clear pixels included).
#pragma once

#include <memory>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {
class Sprite;
}

namespace TolpaArrow {

struct TrimmedSprite {
  std::shared_ptr<Engine::Sprite> sprite;  // null when the picture cannot be loaded
  glm::vec2 size{1.0f};                    // the quad, as a share of the whole picture's side

  // "folder/name" under sprites/, cut once and shared for the run; the whole sprite when nothing is clear.
  static const TrimmedSprite& Load(std::string_view name);
  // The tight box round the pixels whose alpha is above `threshold` in an RGBA image of width x height,
  // as (x0, y0, x1, y1) half-open, rows from the top; zero size when nothing is painted.
  static glm::ivec4 PaintedBox(const unsigned char* rgba, int width, int height, int threshold);
};

}  // namespace TolpaArrow
