// What the UI does with the engine's rectangles beyond the type itself: bounds, overlap, intersection.
#pragma once

#include <glm/glm.hpp>

#include "Engine/Render/Rect.h"

namespace Engine::UI {

inline Rect RectFromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
inline glm::vec2 RectMax(const Rect& rect) { return {rect.XMax(), rect.YMax()}; }
inline bool IsEmpty(const Rect& rect) { return rect.width <= 0 || rect.height <= 0; }
inline bool Overlaps(const Rect& a, const Rect& b) { return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax(); }
// The common part; empty (zero size) when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const glm::vec2 lo = glm::max(a.Min(), b.Min());
  const glm::vec2 hi = glm::max(lo, glm::min(RectMax(a), RectMax(b)));
  return RectFromMinMax(lo, hi);
}

}  // namespace Engine::UI
