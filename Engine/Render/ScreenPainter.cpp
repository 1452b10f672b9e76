// Screen-space drawing through SDL_RenderGeometry.
#include "Engine/Render/ScreenPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"

namespace Engine {
namespace {

// SDL's software renderer faults on very large textured triangles (seen with SDL 2.26 when a quad's
// area in pixels times the texture's side passes about 2^29). Big textured quads are drawn as a grid
// of smaller ones, each well under that.
constexpr double MAX_TEXTURED_WORK = 1 << 26;

// Answers how many tiles per side the quad needs, 1 meaning undivided. Without a texture the limit
// does not apply.
int TexturedGridSize(SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
  if (!texture) return 1;
  int tw = 0, th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Twice the area of triangle a-b-c. The absolute value makes the winding irrelevant, so mirrored
  // and rotated quads measure the same.
  auto cross = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x));
  };
  const double area = 0.5 * (cross(v[0].position, v[1].position, v[2].position) +
                             cross(v[0].position, v[2].position, v[3].position));
  const double work = area * std::max(tw, th);
  if (work <= MAX_TEXTURED_WORK) return 1;
  // Work falls with the square of the tiles per side, hence the root. A 720x1280 quad with a
  // 2048-pixel texture gives 921600 * 2048, about 28.1 times the limit; the root is 5.3, so the
  // grid is 6x6 and each tile has about 0.78 of the limit. The cap of 64 bounds the mesh at 65 *
  // 65 vertices.
  return std::min(64, static_cast<int>(std::ceil(std::sqrt(work / MAX_TEXTURED_WORK))));
}

SDL_Vertex Blend(const SDL_Vertex (&v)[4], float s, float t) {
  // Bilinear over the corners in order: 0 (s=0,t=0), 1 (s=1,t=0), 2 (s=1,t=1), 3 (s=0,t=1).
  auto mix = [&](float a0, float a1, float a2, float a3) {
    return (a0 * (1 - s) + a1 * s) * (1 - t) + (a3 * (1 - s) + a2 * s) * t;
  };
  // The colour is taken from corner 0 and not blended, which relies on callers giving all four
  // corners the same colour.
  SDL_Vertex out = v[0];
  out.position = {mix(v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x),
                  mix(v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y)};
  out.tex_coord = {mix(v[0].tex_coord.x, v[1].tex_coord.x, v[2].tex_coord.x, v[3].tex_coord.x),
                   mix(v[0].tex_coord.y, v[1].tex_coord.y, v[2].tex_coord.y, v[3].tex_coord.y)};
  return out;
}

// Draws the quad 0-1-2-3, split into a grid when the software renderer needs it.
void RenderQuad(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex (&v)[4]) {
  const int n = TexturedGridSize(texture, v);
  if (n == 1) {
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, v, 4, indices, 6);
    return;
  }
  std::vector<SDL_Vertex> vertices;
  // A grid of n tiles per side has n + 1 points per side; neighbouring tiles share them through
  // the indices.
  vertices.reserve(static_cast<std::size_t>((n + 1) * (n + 1)));
  // Whole-pixel positions keep the tiles' shared edges watertight in the rasteriser.
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      SDL_Vertex vertex = Blend(v, static_cast<float>(i) / n, static_cast<float>(j) / n);
      vertex.position = {std::round(vertex.position.x), std::round(vertex.position.y)};
      vertices.push_back(vertex);
    }
  }
  std::vector<int> indices;
  indices.reserve(static_cast<std::size_t>(n * n * 6));
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Rows hold n + 1 vertices, so d lies directly below a in the grid and c is one further
      // along. With n = 2, the tile at i = 1, j = 0 has a = 1, b = 2, c = 5, d = 4.
      const int a = j * (n + 1) + i, b = a + 1, c = a + n + 2, d = a + n + 1;
      indices.insert(indices.end(), {a, b, c, a, c, d});
    }
  }
  SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                     static_cast<int>(indices.size()));
}

}  // namespace

ScreenPainter::ScreenPainter(SDL_Renderer* renderer, TextureCache& textures, int width, int height, float pixelScale)
    : _renderer(renderer), _textures(textures), _width(width), _height(height), _pixelScale(pixelScale) {}

// The axis-aligned path behind FillRect, DrawSprite, DrawTexture and DrawText. Empty rectangles
// and fully transparent tints return before any SDL call.
void ScreenPainter::DrawQuad(SDL_Texture* texture, const Rect& rect, const Color& tint, const Rect& uv) {
  if (rect.width <= 0 || rect.height <= 0 || tint.a <= 0) return;
  const SDL_Color c{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
  const float left = rect.x, right = rect.XMax();
  // SDL's y runs down from the top: on a screen 1280 high, a rectangle at y 100 with height 50
  // spans 1130 to 1180.
  const float top = static_cast<float>(_height) - rect.YMax(), bottom = static_cast<float>(_height) - rect.y;
  const float u0 = uv.x, u1 = uv.XMax();
  // Texture coordinates are flipped in the same way. The lowest quarter of a texture, uv (0, 0, 1,
  // 0.25), becomes v from 0.75 to 1.
  const float vTop = 1.0f - uv.YMax(), vBottom = 1.0f - uv.y;
  const SDL_Vertex vertices[4] = {{{left, top}, c, {u0, vTop}},
                                  {{right, top}, c, {u1, vTop}},
                                  {{right, bottom}, c, {u1, vBottom}},
                                  {{left, bottom}, c, {u0, vBottom}}};
  RenderQuad(_renderer, texture, vertices);
}

void ScreenPainter::DrawQuad(const Sprite* sprite, glm::vec2 spritePixels, const std::array<glm::vec2, 4>& corners,
                             const std::array<glm::vec2, 4>& uvs, const Color& tint) {
  if (tint.a <= 0) return;
  SDL_Texture* texture = nullptr;
  if (sprite) {
    const auto* entry = _textures.ForSprite(*sprite, spritePixels.x * _pixelScale, spritePixels.y * _pixelScale);
    // A sprite that yields no texture draws nothing, unlike a null sprite, which leaves the
    // texture null and fills the quad with the tint.
    if (!entry) return;
    texture = entry->texture;
  }
  const SDL_Color c{Color::ToByte(tint.r), Color::ToByte(tint.g), Color::ToByte(tint.b), Color::ToByte(tint.a)};
  SDL_Vertex vertices[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // Only the positions are flipped here; these texture coordinates already start at the upper
    // left, as SDL expects.
    vertices[i] = {{corners[i].x, static_cast<float>(_height) - corners[i].y}, c, {uvs[i].x, uvs[i].y}};
  }
  RenderQuad(_renderer, texture, vertices);
}

// Without a texture the coordinates have no effect, so the full range is just a filler.
void ScreenPainter::FillRect(const Rect& rect, const Color& color) { DrawQuad(nullptr, rect, color, Rect(0, 0, 1, 1)); }

void ScreenPainter::DrawSprite(const Sprite& sprite, const Rect& rect, const Color& tint) {
  // The size is passed in output pixels, so on a scaled-up window the sprite is requested at the
  // resolution it is shown at.
  if (const auto* entry = _textures.ForSprite(sprite, rect.width * _pixelScale, rect.height * _pixelScale)) {
    DrawQuad(entry->texture, rect, tint, Rect(0, 0, 1, 1));
  }
}

void ScreenPainter::DrawTexture(const Texture& texture, const Rect& rect, const Color& tint, const Rect& uv) {
  if (const auto* entry = _textures.ForTexture(texture)) DrawQuad(entry->texture, rect, tint, uv);
}

glm::vec2 ScreenPainter::MeasureText(std::string_view text, float pixelSize, FontStyle style) const {
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize * _pixelScale)));
  return glm::vec2(FontLibrary::Measure(text, size, style)) / _pixelScale;
}

Rect ScreenPainter::DrawText(std::string_view text, const Rect& box, float pixelSize, const Color& color,
                             TextAnchor anchor, FontStyle style) {
  // Empty text, like text without a texture below, answers a rectangle of zero size at the box's
  // lower-left corner.
  if (text.empty()) return Rect(box.x, box.y, 0, 0);
  const int size = std::max(1, static_cast<int>(std::lround(pixelSize * _pixelScale)));
  const auto* entry = _textures.ForText(text, size, style);
  if (!entry) return Rect(box.x, box.y, 0, 0);
  const float w = static_cast<float>(entry->width) / _pixelScale;
  const float h = static_cast<float>(entry->height) / _pixelScale;
  // Relies on TextAnchor listing three columns for each of three rows: MiddleRight is 5, so column
  // 2 and row 1. Reordering the enum would move text.
  const int column = static_cast<int>(anchor) % 3;  // left, centre, right
  const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
  // For a box at x 100 with width 200 and text 60 wide, the three columns give 100, 170 and 240.
  // Text wider than the box gets a negative margin and overflows on both sides when centred.
  const float x = column == 0 ? box.x : column == 1 ? box.x + (box.width - w) * 0.5f : box.XMax() - w;
  // With y up, the upper row hangs from the box's top edge and the lower row sits on box.y.
  const float y = row == 0 ? box.YMax() - h : row == 1 ? box.y + (box.height - h) * 0.5f : box.y;
  // Whole pixels keep glyphs crisp.
  const Rect placed(std::round(x), std::round(y), w, h);
  DrawQuad(entry->texture, placed, color, Rect(0, 0, 1, 1));
  return placed;
}

// The limit is renderer state and also applies to drawing done outside this painter, until it is
// changed. RenderDevice::Draw lifts it after each overlay, so a clip left set by the game does not
// cut the tools overlay.
void ScreenPainter::SetClip(std::optional<Rect> clip) {
  if (!clip) {
    SDL_RenderSetClipRect(_renderer, nullptr);
    return;
  }
  const SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(_height - clip->YMax())),
                   static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
  SDL_RenderSetClipRect(_renderer, &r);
}

}  // namespace Engine
