// Paints the UI's draw list with the render device's screen painter: flat quads as filled rects,
// sprite quads as the part of the sprite their coordinates pick, text lines in their boxes, and clips.
//
// The painter draws screen-aligned rects, so a quad turned away from the screen's axes is drawn over
// its bounds.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "Engine/UI/DrawList.h"

namespace Engine {
class ScreenPainter;
class Sprite;
class Texture;
}  // namespace Engine

namespace Engine::UI {

class UiSpriteLibrary;

class UiPainter {
 public:
  // Frames an unused rasterised sprite part is kept.
  static constexpr std::uint64_t MAX_IDLE_FRAMES = 180;

  void Paint(const DrawList& list, ScreenPainter& painter, const UiSpriteLibrary& sprites);
  std::size_t RasterCount() const { return _rasters.size(); }

 private:
  void PaintQuad(const DrawQuad& quad, ScreenPainter& painter, const UiSpriteLibrary& sprites);
  void PaintText(const DrawText& text, ScreenPainter& painter);
  // The sprite as a texture of about `pixels` (a texture sprite as it is), for drawing a part of it.
  const Texture* TextureFor(const Sprite& sprite, glm::vec2 pixels);
  void DropIdleRasters();

  struct Raster {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::tuple<std::uint64_t, int, int>, Raster> _rasters;  // by sprite id and size
  std::uint64_t _frame = 0;
};

}  // namespace Engine::UI
