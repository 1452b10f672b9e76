// Image pixel access.
#include "Engine/Render/Image.h"

#include <algorithm>

namespace Engine {

Image::Image(int width, int height, Color fill) : _width(std::max(0, width)), _height(std::max(0, height)) {
  _pixels.resize(static_cast<std::size_t>(_width) * _height * 4);
  const std::uint8_t bytes[4] = {Color::ToByte(fill.r), Color::ToByte(fill.g), Color::ToByte(fill.b),
                                 Color::ToByte(fill.a)};
  for (std::size_t i = 0; i < _pixels.size(); i += 4) std::copy(bytes, bytes + 4, _pixels.begin() + i);
}

Color Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return Color::Clear();
  const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Image::Set(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  p[0] = Color::ToByte(color.r);
  p[1] = Color::ToByte(color.g);
  p[2] = Color::ToByte(color.b);
  p[3] = Color::ToByte(color.a);
}

}  // namespace Engine
