// Shape pictures made in memory for the mask and preview tests.
#pragma once

#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

namespace TolpaArrowTests {

// The left half white, the right half black; the bottom row a grey of exactly 0.5 (not above the threshold).
inline TolpaArrow::ShapePicture HalfWhite(int width, int height) {
  TolpaArrow::ShapePicture picture;
  picture.width = width;
  picture.height = height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float c = y == 0 ? 0.5f : x < width / 2 ? 1.0f : 0.0f;
      picture.pixels.push_back({c, c, c, 1.0f});
    }
  }
  return picture;
}

}  // namespace TolpaArrowTests
