// Tween shortcuts for the UI: fades of canvas groups and graphics, colours, anchored moves, sizes, fills.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Tween/Tween.h"

namespace Engine::UI {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween TweenFade(CanvasGroup* group, float end, float seconds);
// The alpha of the graphic's colour.
Tween TweenFade(Graphic* graphic, float end, float seconds);
Tween TweenColor(Graphic* graphic, const glm::vec4& end, float seconds);
Tween TweenAnchorPos(RectTransform* rect, glm::vec2 end, float seconds);
// Only x (or y) moves; the other coordinate stays free for other tweens.
Tween TweenAnchorPosX(RectTransform* rect, float end, float seconds);
Tween TweenAnchorPosY(RectTransform* rect, float end, float seconds);
Tween TweenSizeDelta(RectTransform* rect, glm::vec2 end, float seconds);
Tween TweenFillAmount(Image* image, float end, float seconds);

}  // namespace Engine::UI
