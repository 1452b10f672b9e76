// The UI's draw list on the screen painter.
#include "Engine/UI/UiPainter.h"

#include <algorithm>

#include "Engine/Render/ScreenPainter.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/UiSpriteLibrary.h"

namespace Engine::UI {
namespace {

// A window-pixel rect (y down) in screen points (y up).
Rect ToScreen(float left, float top, float right, float bottom, int screenHeight) {
  const float height = static_cast<float>(screenHeight);
  // With a screen height of 100, top 10 and bottom 30 give y 70 and height 20: the lower edge
  // becomes the origin.
  return {left, height - bottom, right - left, bottom - top};
}

}  // namespace

void UiPainter::Paint(const DrawList& list, ScreenPainter& painter, const UiSpriteLibrary& sprites) {
  // The -1 must match the cleared clip set next, since SetClip is called again only when a
  // command's index differs from this one.
  int clip = -1;
  painter.SetClip(std::nullopt);
  // Commands are painted in list order, so later ones cover earlier ones.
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
  // Leaves no clip behind for whatever uses the painter next.
  painter.SetClip(std::nullopt);
}

void UiPainter::PaintQuad(const DrawQuad& quad, ScreenPainter& painter, const UiSpriteLibrary& sprites) {
  const float height = static_cast<float>(painter.Height());
  std::array<glm::vec2, 4> corners;
  // Each corner is flipped by itself, so turned quads keep their shape.
  for (std::size_t i = 0; i < 4; ++i) corners[i] = {quad.points[i].x, height - quad.points[i].y};
  const Color tint = Color::FromVec4(quad.color);
  if (quad.sprite.empty()) {
    painter.DrawQuad(nullptr, {}, corners, quad.uvs, tint);
    return;
  }
  // A named sprite that cannot be found draws nothing, unlike an empty name, which draws a plain
  // tinted quad.
  if (auto sprite = sprites.Get(quad.sprite)) painter.DrawQuad(sprite.get(), quad.spriteSize, corners, quad.uvs, tint);
}

void UiPainter::PaintText(const DrawText& text, ScreenPainter& painter) {
  const Rect box = ToScreen(text.box.x, text.box.y, text.box.XMax(), text.box.YMax(), painter.Height());
  // Text sets align to 0, 0.5 or 1; the thresholds lie halfway between, so no exact float
  // comparison is needed. The box is one line high, hence the middle row.
  const TextAnchor anchor = text.align < 0.25f   ? TextAnchor::MiddleLeft
                            : text.align < 0.75f ? TextAnchor::MiddleCenter
                                                 : TextAnchor::MiddleRight;
  const FontStyle style = text.bold ? FontStyle::Bold : FontStyle::Regular;
  if (text.outlineWidth > 0) {
    const Color outline = Color::FromVec4(text.outlineColor);
    // The diagonal step is w divided by the square root of 2: for w = 2, d is about 1.414, so all
    // eight copies lie 2 from the centre.
    const float w = text.outlineWidth, d = text.outlineWidth * 0.7071f;
    for (glm::vec2 offset : {glm::vec2(w, 0), glm::vec2(-w, 0), glm::vec2(0, w), glm::vec2(0, -w), glm::vec2(d, d),
                             glm::vec2(-d, d), glm::vec2(d, -d), glm::vec2(-d, -d)}) {
      const Rect moved(box.x + offset.x, box.y + offset.y, box.width, box.height);
      painter.DrawText(text.text, moved, text.fontSize, outline, anchor, style);
    }
  }
  // Drawn last so the fill covers the middle of the outline copies.
  painter.DrawText(text.text, box, text.fontSize, Color::FromVec4(text.color), anchor, style);
}

}  // namespace Engine::UI
