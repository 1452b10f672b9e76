// RadialFillImage: the pie as thin triangles from the centre, each mapping its part of the sprite.
#include "TolpaArrow/Runtime/UISystem/Gameplay/RadialFillImage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "Engine/UI/RectTransform.h"

namespace TolpaArrow {

void RadialFillImage::SetFillAmount(float amount) { _fillAmount = std::clamp(amount, 0.0f, 1.0f); }

void RadialFillImage::Populate(Engine::UI::DrawList& list, const Engine::UI::DrawContext& context) const {
  const Engine::UI::RectTransform* rect = GetRectTransform();
  if (!rect || _fillAmount <= 0) return;
  const Engine::Rect area = rect->GetRect();
  const glm::vec2 size(area.width, area.height);
  const glm::vec2 centre = glm::vec2(area.x, area.y) + size * 0.5f;
  // The pie's edge runs along the rect's border, so that a full fill covers the whole sprite.
  const auto at = [](float turn) {
    const float angle = glm::half_pi<float>() - turn * glm::two_pi<float>();
    const glm::vec2 direction(std::cos(angle), std::sin(angle));
    return direction * (0.5f / std::max(std::abs(direction.x), std::abs(direction.y)));  // from the centre, unit square
  };
  const glm::vec4 color = DrawColor(context.alpha);
  const int segments = std::max(1, static_cast<int>(std::ceil(_fillAmount * SEGMENTS)));
  for (int i = 0; i < segments; ++i) {
    const float from = _fillAmount * static_cast<float>(i) / static_cast<float>(segments);
    const float to = _fillAmount * static_cast<float>(i + 1) / static_cast<float>(segments);
    const glm::vec2 a = at(from), b = at(to);
    // A triangle drawn as a quad whose last corner repeats the centre.
    const std::array<glm::vec2, 4> unit = {glm::vec2(0), a, b, glm::vec2(0)};
    std::array<glm::vec2, 4> corners{}, uvs{};
    for (std::size_t k = 0; k < 4; ++k) {
      corners[k] = centre + unit[k] * size;
      uvs[k] = unit[k] + glm::vec2(0.5f);
    }
    AddQuad(list, context, corners, uvs, sprite, size, color);
  }
}

}  // namespace TolpaArrow
