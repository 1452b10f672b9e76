// PatternImage: the visible part of the rect, cut into tiles with their sprite coordinates.
#include "TolpaArrow/Runtime/UISystem/Settings/PatternImage.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "Engine/Core/Node.h"
#include "Engine/Render/Material.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace TolpaArrow {

void PatternImage::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
}

glm::vec2 PatternImage::TileSize() const {
  if (_tileSize.x > 0 && _tileSize.y > 0) return _tileSize;
  if (const Engine::UI::ISpriteMetrics* source = Engine::UI::UiSystem::Get().SpriteMetricsSource()) {
    if (const auto metrics = source->Find(_sprite); metrics && metrics->size.x > 0 && metrics->size.y > 0) {
      return metrics->size;
    }
  }
  return {256, 256};
}

void PatternImage::Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const {
  const Engine::UI::RectTransform* rect = GetRectTransform();
  if (!rect || _sprite.empty()) return;
  const Engine::Rect local = rect->GetRect();
  const glm::vec2 tile = TileSize();

  // The screen's corners in the rect's space bound what can be seen of it.
  const glm::mat4 toLocal = GetNode()->WorldToLocal();
  const glm::vec2 screen = Engine::UI::UiSystem::ScreenSize();
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (const glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, screen.y), screen, glm::vec2(screen.x, 0)}) {
    const glm::vec2 point(toLocal * glm::vec4(corner, 0, 1));
    lo = glm::min(lo, point);
    hi = glm::max(hi, point);
  }
  const Engine::Rect visible = Engine::UI::Intersect(local, Engine::UI::RectFromMinMax(lo, hi));
  if (Engine::UI::IsEmpty(visible)) return;

  // The material's texture offset slides the grid under the rect (a scrolled pattern wraps seamlessly).
  const glm::vec2 offset = FindMaterial() ? FindMaterial()->GetTextureOffset(Engine::Material::MAIN_TEXTURE) : glm::vec2(0);
  const glm::vec2 rectMin = local.Min();
  const glm::vec2 origin = rectMin - glm::fract(offset) * tile;
  const glm::ivec2 first(glm::floor((visible.Min() - origin) / tile));
  const glm::ivec2 last(glm::ceil((Engine::UI::RectMax(visible) - origin) / tile));
  if (static_cast<long long>(last.x - first.x) * (last.y - first.y) > MAX_TILES) return;

  const glm::vec4 color = DrawColor(context.alpha);
  const glm::vec2 rectMax = Engine::UI::RectMax(local);
  for (int y = first.y; y < last.y; ++y) {
    for (int x = first.x; x < last.x; ++x) {
      const glm::vec2 tileLo = origin + glm::vec2(x, y) * tile;
      // Tiles at the rect's edges are cut, and their sprite coordinates with them.
      const glm::vec2 quadLo = glm::max(tileLo, rectMin);
      const glm::vec2 quadHi = glm::min(tileLo + tile, rectMax);
      if (quadHi.x <= quadLo.x || quadHi.y <= quadLo.y) continue;
      AddQuad(list, context, quadLo, quadHi, (quadLo - tileLo) / tile, (quadHi - tileLo) / tile, _sprite, tile, color);
    }
  }
}

}  // namespace TolpaArrow
