// ScreenPainter: drawing straight onto the screen after the cameras (interface layers, overlays):
// filled rectangles, sprites, textures and lines of text, in screen pixels with the origin at the
// lower left, drawn in the order asked.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "Engine/Render/Color.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/Rect.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class Sprite;
class Texture;
class TextureCache;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class ScreenPainter {
 public:
  ScreenPainter(SDL_Renderer* renderer, TextureCache& textures, int width, int height, float pixelScale);

  int Width() const { return _width; }
  int Height() const { return _height; }

  void FillRect(const Rect& rect, const Color& color);
  void DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint = Color::White());
  // `uv` picks the part of the texture (0..1, from its lower left).
  void DrawTexture(const Texture& texture, const Rect& rect, const Color& tint = Color::White(),
                   const Rect& uv = Rect(0, 0, 1, 1));
  // Size in screen pixels of one line of text.
  glm::vec2 MeasureText(std::string_view text, float pixelSize, FontStyle style = FontStyle::Regular) const;
  // One line of text placed in the box by the anchor (it may overflow the box); answers the
  // rectangle it covers.
  Rect DrawText(std::string_view text, const Rect& box, float pixelSize, const Color& color,
                TextAnchor anchor = TextAnchor::MiddleCenter, FontStyle style = FontStyle::Regular);
  // A quad by its four corners in screen points (any orientation), each with its texture coordinate
  // (0..1 from the sprite's upper left); `spritePixels` is the size the whole sprite is drawn at, which
  // picks its rasterisation. Without a sprite the quad is filled with the tint.
  void DrawQuad(const Sprite* sprite, glm::vec2 spritePixels, const std::array<glm::vec2, 4>& corners,
                const std::array<glm::vec2, 4>& uvs, const Color& tint);
  // Later drawing stays inside the rectangle; none lifts the limit.
  void SetClip(std::optional<Rect> clip);

 private:
  void DrawQuad(SDL_Texture* texture, const Rect& rect, const Color& tint, const Rect& uv);

  SDL_Renderer* _renderer;
  TextureCache& _textures;
  int _width;
  int _height;
  float _pixelScale;
};

}  // namespace Engine
