// Color: a linear RGBA colour with channels in 0..1, as materials, sprites and vertices carry it.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace Engine {

struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  constexpr Color() = default;
  constexpr Color(float red, float green, float blue, float alpha = 1) : r(red), g(green), b(blue), a(alpha) {}

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Blue() { return {0, 0, 1, 1}; }
  static Color FromBytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha = 255);
  static Color FromVec4(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }
  // Interpolates every channel; t is clamped to 0..1.
  static Color Lerp(const Color& from, const Color& to, float t);

  glm::vec4 ToVec4() const { return {r, g, b, a}; }
  // Channel as a byte, clamped to 0..255 and rounded.
  static std::uint8_t ToByte(float channel);

  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr bool operator==(const Color&) const = default;
};

}  // namespace Engine
