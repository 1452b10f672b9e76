// Sprite quads.
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/TextureCache.h"

namespace Engine {

// Turns a sprite into one tinted quad and queues it on the draw list. QuadSize() uses the explicit
// size only when both sides are positive, else the sprite's own. Collect() returns early when
// nothing would be visible, builds the corners from lower left round to upper left, and asks the
// texture cache for a picture that suits the quad's size on screen.
glm::vec2 SpriteRenderer::QuadSize() const {
  if (size.x > 0 && size.y > 0) return size;
  return sprite ? sprite->Size() : glm::vec2(0.0f);
}

void SpriteRenderer::Collect(DrawList& list) {
  if (!sprite) return;
  const glm::vec2 quad = QuadSize();
  if (quad.x <= 0 || quad.y <= 0) return;
  const Color tint = color * MaterialAt(0).GetColor();
  if (tint.a <= 0) return;

  const glm::mat4 model = GetNode()->LocalToWorld();
  const glm::mat4 mvp = list.View().viewProjection * model;
  // A centred pivot on a 2 x 1 quad gives (-1, -0.5), which puts the node's origin in the middle.
  const float x0 = -sprite->pivot.x * quad.x, y0 = -sprite->pivot.y * quad.y;
  const glm::vec3 local[4] = {{x0, y0, 0}, {x0 + quad.x, y0, 0}, {x0 + quad.x, y0 + quad.y, 0}, {x0, y0 + quad.y, 0}};
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
  // Image rows run downwards, so the quad's top edge takes v = 0 unless flipped.
  const float vTop = flipY ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
  const glm::vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  ClipVertex corners[4];
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 world = glm::vec3(model * glm::vec4(local[i], 1.0f));
    corners[i] = {mvp * glm::vec4(local[i], 1.0f), list.View().Depth(world), tint, uv[i]};
  }

  SDL_Texture* texture = nullptr;
  if (TextureCache* textures = list.Textures()) {
    // Rasterise at the size the quad covers on screen.
    glm::vec2 pixels = sprite->PixelSize();
    const auto a = list.ScreenPoint(corners[0].clip), b = list.ScreenPoint(corners[1].clip),
               d = list.ScreenPoint(corners[3].clip);
    // Corners 0 to 1 span the width and 0 to 3 the height. If one of them has no screen point, the
    // sprite's natural size stands in.
    if (a && b && d) pixels = {glm::length(*b - *a), glm::length(*d - *a)};
    pixels *= list.View().pixelScale;
    const auto* entry = textures->ForSprite(*sprite, std::max(1.0f, pixels.x), std::max(1.0f, pixels.y));
    if (!entry) return;
    texture = entry->texture;
  }
  list.AddQuad(corners[0], corners[1], corners[2], corners[3], texture, sortingOrder, CullMode::Off);
}

}  // namespace Engine
