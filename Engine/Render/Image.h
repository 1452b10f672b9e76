// Image: pixels in memory (8-bit RGBA, straight alpha, rows from the top), the form rasterised
// sprites, text and screenshots take before they become textures or files.
#pragma once

#include <cstdint>
#include <vector>

#include "Engine/Render/Color.h"

namespace Engine {

class Image {
 public:
  Image() = default;
  Image(int width, int height, Color fill = Color::Clear());

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width <= 0 || _height <= 0; }
  // Pixel (x, y) with y counted from the top row; outside the image reads clear.
  Color At(int x, int y) const;
  void Set(int x, int y, const Color& color);
  std::uint8_t* Data() { return _pixels.data(); }
  const std::uint8_t* Data() const { return _pixels.data(); }
  int Pitch() const { return _width * 4; }
  // An image `factor` times smaller on each side (rounded up), each pixel the alpha-weighted mean of its
  // block: what supersampled drawing is filtered down with. A factor below 2 answers a copy.
  Image Reduced(int factor) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<std::uint8_t> _pixels;
};

}  // namespace Engine
