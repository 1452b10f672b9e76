// Shape pictures by formula over u, v in -1..1 (v up, like board rows).
#include "ShapePictures.h"

#include <cmath>
#include <functional>

namespace LevelGen {
namespace {

// Draws six named square pictures, white on black, by testing a formula at each pixel. Draw turns
// a pixel's position into u, v and asks the given predicate; ShapePictures supplies one predicate
// per shape. Rows are stored bottom first, since y = 0 gives the lowest v.
TolpaArrow::ShapePicture Draw(int pixels, const std::function<bool(float, float)>& inside) {
  TolpaArrow::ShapePicture picture;
  picture.width = pixels;
  picture.height = pixels;
  picture.pixels.reserve(static_cast<std::size_t>(pixels) * pixels);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      // Sampling at pixel centres keeps the grid symmetric: with 32 pixels, x = 0 gives -0.96875
      // and x = 31 gives 0.96875.
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(pixels) * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(pixels) * 2.0f - 1.0f;
      const float c = inside(u, v) ? 1.0f : 0.0f;
      picture.pixels.push_back({c, c, c, 1.0f});
    }
  }
  return picture;
}

}  // namespace

std::vector<NamedShape> ShapePictures(int pixels) {
  std::vector<NamedShape> shapes;
  shapes.push_back({"heart", Draw(pixels, [](float u, float v) {
                      const float x = u * 1.25f, y = v * 1.3f + 0.15f;
                      const float a = x * x + y * y - 1.0f;
                      return a * a * a - x * x * y * y * y < 0.0f;
                    })});
  // At 32 pixels the sums move in steps of 1/16, so 1.02 keeps a sum of exactly 1 and drops the
  // next, 1.0625.
  shapes.push_back({"diamond", Draw(pixels, [](float u, float v) { return std::fabs(u) + std::fabs(v) < 1.02f; })});
  shapes.push_back({"circle", Draw(pixels, [](float u, float v) { return u * u + v * v < 1.0f; })});
  shapes.push_back({"ring", Draw(pixels, [](float u, float v) {
                      const float r = u * u + v * v;
                      return r < 1.0f && r > 0.16f;
                    })});
  shapes.push_back({"cross", Draw(pixels, [](float u, float v) { return std::fabs(u) < 0.38f || std::fabs(v) < 0.38f; })});
  shapes.push_back({"hourglass", Draw(pixels, [](float u, float v) { return std::fabs(u) < std::fabs(v) + 0.3f; })});
  return shapes;
}

}  // namespace LevelGen
