// Image pixel access.
#include "Engine/Render/Image.h"

#include <algorithm>

namespace Engine {

// Holds pixels as one packed array of four bytes each, row after row. The constructor treats
// negative sizes as zero and fills the array, At and Set turn a coordinate into an offset in it,
// and Reduced averages blocks of it into a new image.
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
  // Writes outside the image are dropped, so callers may draw across its edges.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  std::uint8_t* p = &_pixels[(static_cast<std::size_t>(y) * _width + x) * 4];
  p[0] = Color::ToByte(color.r);
  p[1] = Color::ToByte(color.g);
  p[2] = Color::ToByte(color.b);
  p[3] = Color::ToByte(color.a);
}

Image Image::Reduced(int factor) const {
  if (factor < 2 || Empty()) return *this;
  // Rounds up so the last pixels are kept: width 5 with factor 2 gives 3, and the last block is
  // one column wide. That is why the loops stop at the edge and count what they read.
  Image out((_width + factor - 1) / factor, (_height + factor - 1) / factor);
  for (int y = 0; y < out._height; ++y) {
    for (int x = 0; x < out._width; ++x) {
      // Premultiplied sums, so clear pixels lend the block no colour.
      unsigned r = 0, g = 0, b = 0, a = 0, count = 0;
      for (int sy = y * factor; sy < std::min(_height, (y + 1) * factor); ++sy) {
        for (int sx = x * factor; sx < std::min(_width, (x + 1) * factor); ++sx) {
          const std::uint8_t* p = &_pixels[(static_cast<std::size_t>(sy) * _width + sx) * 4];
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
          ++count;
        }
      }
      std::uint8_t* q = &out._pixels[(static_cast<std::size_t>(y) * out._width + x) * 4];
      // Adding half the divisor rounds to nearest. One opaque red pixel among three clear ones
      // gives alpha (255 + 2) / 4 = 64, and its red stays 255.
      q[3] = static_cast<std::uint8_t>((a + count / 2) / count);
      if (a > 0) {
        q[0] = static_cast<std::uint8_t>((r + a / 2) / a);
        q[1] = static_cast<std::uint8_t>((g + a / 2) / a);
        q[2] = static_cast<std::uint8_t>((b + a / 2) / a);
      }
    }
  }
  return out;
}

}  // namespace Engine
