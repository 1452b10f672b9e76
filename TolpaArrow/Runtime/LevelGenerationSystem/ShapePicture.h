// A shape picture: RGBA pixels with channels 0..1, pixel row 0 at the bottom like board row 0.
#pragma once

#include <array>
#include <vector>

namespace TolpaArrow {

struct ShapePicture {
  int width = 0;
  int height = 0;
  bool readable = true;  // a picture whose pixels cannot be read gives no mask
  std::vector<std::array<float, 4>> pixels;  // width * height, row by row from the bottom

  const std::array<float, 4>& At(int x, int y) const { return pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width]; }
};

}  // namespace TolpaArrow
