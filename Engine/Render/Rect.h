// Rect: an axis-aligned rectangle (position of its lower-left corner and its size), used for screen
// areas in pixels and for normalised viewport rectangles.
#pragma once

#include <glm/glm.hpp>

namespace Engine {

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  constexpr Rect() = default;
  constexpr Rect(float left, float bottom, float w, float h) : x(left), y(bottom), width(w), height(h) {}

  constexpr float XMax() const { return x + width; }
  constexpr float YMax() const { return y + height; }
  constexpr glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr glm::vec2 Min() const { return {x, y}; }
  constexpr glm::vec2 Size() const { return {width, height}; }
  // Edges included.
  constexpr bool Contains(const glm::vec2& point) const {
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
