// The UI's draw list on the screen painter.
#include "Engine/UI/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/ScreenPainter.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SvgDocument.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureCache.h"
#include "Engine/UI/UiSpriteLibrary.h"

namespace Engine::UI {
namespace {

// A window-pixel rect (y down) in screen points (y up).
Rect ToScreen(float left, float top, float right, float bottom, int screenHeight) {
  const float height = static_cast<float>(screenHeight);
  return {left, height - bottom, right - left, bottom - top};
}

bool CoversWholeSprite(const DrawQuad& quad) {
  for (const glm::vec2& uv : quad.uvs) {
    if ((uv.x != 0 && uv.x != 1) || (uv.y != 0 && uv.y != 1)) return false;
  }
  // Not mirrored: the upper-left corner on screen samples the sprite's upper left.
  return quad.uvs[1] == glm::vec2(0, 0) && quad.points[1].x <= quad.points[2].x && quad.points[1].y <= quad.points[0].y;
}

}  // namespace

void UiPainter::Paint(const DrawList& list, ScreenPainter& painter, const UiSpriteLibrary& sprites) {
  ++_frame;
  int clip = -1;
  painter.SetClip(std::nullopt);
  for (const DrawCommand& command : list.Commands()) {
    const int wanted = command.kind == DrawCommand::Kind::Quad ? list.Quads()[command.index].clip
                                                               : list.Texts()[command.index].clip;
    if (wanted != clip) {
      clip = wanted;
      if (const Rect* r = list.ClipOf(clip)) {
        painter.SetClip(ToScreen(r->x, r->y, r->XMax(), r->YMax(), painter.Height()));
      } else {
        painter.SetClip(std::nullopt);
      }
    }
    if (command.kind == DrawCommand::Kind::Quad) {
      PaintQuad(list.Quads()[command.index], painter, sprites);
    } else {
      PaintText(list.Texts()[command.index], painter);
    }
  }
  painter.SetClip(std::nullopt);
  DropIdleRasters();
}

void UiPainter::PaintQuad(const DrawQuad& quad, ScreenPainter& painter, const UiSpriteLibrary& sprites) {
  // The screen-aligned bounds, and the sprite coordinates at its edges.
  std::size_t left = 0, right = 0, top = 0, bottom = 0;
  for (std::size_t i = 1; i < quad.points.size(); ++i) {
    if (quad.points[i].x < quad.points[left].x) left = i;
    if (quad.points[i].x > quad.points[right].x) right = i;
    if (quad.points[i].y < quad.points[top].y) top = i;
    if (quad.points[i].y > quad.points[bottom].y) bottom = i;
  }
  const Rect rect = ToScreen(quad.points[left].x, quad.points[top].y, quad.points[right].x, quad.points[bottom].y,
                             painter.Height());
  const Color tint = Color::FromVec4(quad.color);
  if (quad.sprite.empty()) {
    painter.FillRect(rect, tint);
    return;
  }
  auto sprite = sprites.Get(quad.sprite);
  if (!sprite) return;
  if (CoversWholeSprite(quad) && !sprite->GetTexture()) {
    painter.DrawSprite(*sprite, rect, tint);
    return;
  }
  const Texture* texture = TextureFor(*sprite, quad.spriteSize * Screen::PixelScale());
  if (!texture) return;
  const float uLeft = quad.uvs[left].x, uRight = quad.uvs[right].x;
  const float vTop = quad.uvs[top].y, vBottom = quad.uvs[bottom].y;  // texture coordinates run down
  painter.DrawTexture(*texture, rect, tint, Rect(uLeft, 1 - vBottom, uRight - uLeft, vBottom - vTop));
}

void UiPainter::PaintText(const DrawText& text, ScreenPainter& painter) {
  const Rect box = ToScreen(text.box.x, text.box.y, text.box.XMax(), text.box.YMax(), painter.Height());
  const TextAnchor anchor = text.align < 0.25f   ? TextAnchor::MiddleLeft
                            : text.align < 0.75f ? TextAnchor::MiddleCenter
                                                 : TextAnchor::MiddleRight;
  const FontStyle style = text.bold ? FontStyle::Bold : FontStyle::Regular;
  if (text.outlineWidth > 0) {
    const Color outline = Color::FromVec4(text.outlineColor);
    const float w = text.outlineWidth, d = text.outlineWidth * 0.7071f;
    for (glm::vec2 offset : {glm::vec2(w, 0), glm::vec2(-w, 0), glm::vec2(0, w), glm::vec2(0, -w), glm::vec2(d, d),
                             glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)}) {
      const Rect moved(box.x + offset.x, box.y + offset.y, box.width, box.height);
      painter.DrawText(text.text, moved, text.fontSize, outline, anchor, style);
    }
  }
  painter.DrawText(text.text, box, text.fontSize, Color::FromVec4(text.color), anchor, style);
}

const Texture* UiPainter::TextureFor(const Sprite& sprite, glm::vec2 pixels) {
  if (const auto& texture = sprite.GetTexture()) return texture.get();
  const SvgDocument* svg = sprite.Svg();
  if (!svg) return nullptr;
  // At the size step of the larger side, in the document's proportions, so small changes of size
  // reuse the same picture.
  const glm::vec2 natural = glm::max(svg->Size(), glm::vec2(1e-3f));
  const float scale = std::max(pixels.x / natural.x, pixels.y / natural.y);
  const bool wide = natural.x >= natural.y;
  const int major = TextureCache::SizeStep((wide ? natural.x : natural.y) * scale);
  const float ratio = wide ? natural.y / natural.x : natural.x / natural.y;
  const int minor = std::max(1, static_cast<int>(std::ceil(static_cast<float>(major) * ratio)));
  const int width = wide ? major : minor, height = wide ? minor : major;
  Raster& raster = _rasters[{sprite.Id(), width, height}];
  raster.lastUsed = _frame;
  if (!raster.texture) {
    auto image = svg->Rasterize(width, height);
    if (!image) return nullptr;
    raster.texture = std::make_shared<Texture>(std::move(*image), sprite.Name());
  }
  return raster.texture.get();
}

void UiPainter::DropIdleRasters() {
  if (_frame % 60 != 0) return;
  std::erase_if(_rasters, [this](const auto& entry) { return _frame - entry.second.lastUsed > MAX_IDLE_FRAMES; });
}

}  // namespace Engine::UI
