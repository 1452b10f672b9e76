// GradientImage: the bands and their colours.
#include "TolpaArrow/Runtime/UISystem/Settings/GradientImage.h"

#include <algorithm>

#include <glm/glm.hpp>

#include "Engine/UI/RectTransform.h"

namespace TolpaArrow {

// Paints the rect from the bottom up as stacked quads, each in the one colour ColorAt gives for
// its middle.
void GradientImage::Awake() {
  Graphic::Awake();
  SetRaycastTarget(false);
}

glm::vec4 GradientImage::ColorAt(float share) const {
  // With holdTop 0.45 the blend spans 0.55: share 0.275 is an even mix, and from 0.55 up it is all
  // top. The floor avoids a division by zero at holdTop 1.
  const float blendSpan = std::max(1e-4f, 1 - holdTop);
  const float fromBottom = std::clamp(share / blendSpan, 0.0f, 1.0f);
  return glm::mix(bottom, top, fromBottom);
}

void GradientImage::Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const {
  const Engine::UI::RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const Engine::Rect local = rect->GetRect();
  const glm::vec4 tint = DrawColor(context.alpha);
  for (int band = 0; band < BANDS; ++band) {
    // A band's y1 equals the next one's y0, so no gap opens.
    const float y0 = local.y + local.height * band / BANDS;
    const float y1 = local.y + local.height * (band + 1) / BANDS;
    const glm::vec4 color = ColorAt((band + 0.5f) / BANDS) * tint;
    AddQuad(list, context, {local.x, y0}, {local.XMax(), y1}, {0, 0}, {1, 1}, "", {0, 0}, color);
  }
}

}  // namespace TolpaArrow
