// An axis-aligned rectangle (position of its minimum corner and its size), used for UI rects and clips.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace Engine::UI {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }

  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  float XMax() const { return x + width; }
  float YMax() const { return y + height; }
  bool IsEmpty() const { return width <= 0 || height <= 0; }

  // Edges count as inside, so adjoining rects both own their shared edge.
  bool Contains(glm::vec2 point) const { return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height; }
  bool Overlaps(const Rect& other) const {
    return x < other.XMax() && other.x < XMax() && y < other.YMax() && other.y < YMax();
  }
  // The common part; empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& other) const {
    const glm::vec2 lo = glm::max(Min(), other.Min());
    const glm::vec2 hi = glm::max(lo, glm::min(Max(), other.Max()));
    return FromMinMax(lo, hi);
  }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Engine::UI
