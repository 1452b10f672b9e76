// A shape picture: RGBA pixels with channels 0..1, pixel row 0 at the bottom like board row 0. In settings
// assets a picture is named: the packaged SVG assets/shapes/<name>.svg, rasterised at its own size.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Json/Json.h"

namespace TolpaArrow {

struct ShapePicture {
  static constexpr const char* FOLDER = "shapes";
  static constexpr int MAX_PIXELS = 512;  // per side: a mask samples one pixel per cell

  std::string name;  // the packaged picture it was read from; empty for one made in memory
  int width = 0;
  int height = 0;
  bool readable = true;  // a picture whose pixels cannot be read gives no mask
  std::vector<std::array<float, 4>> pixels;  // width * height, row by row from the bottom

  const std::array<float, 4>& At(int x, int y) const { return pixels[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width]; }

  // The packaged picture of that name. One that is missing or not a picture is logged and comes back
  // unreadable (under its name), so that the mask falls back to every cell as for any unreadable picture.
  static ShapePicture Load(std::string_view name);
  // The names of the packaged pictures, sorted.
  static std::vector<std::string> PackagedNames();
};

}  // namespace TolpaArrow

// Stored as the picture's name; null is no picture.
template <>
struct Platform::Json::Codec<TolpaArrow::ShapePicture> {
  static Value Encode(const TolpaArrow::ShapePicture& picture, Flavour) {
    return picture.name.empty() ? Value(nullptr) : Value(picture.name);
  }
  static bool Decode(const Value& json, TolpaArrow::ShapePicture& out, Flavour, ReadReport& report) {
    if (!json.is_string()) return report.Fail(Format("expected a shape picture name, got {0}", KindName(json)));
    out = TolpaArrow::ShapePicture::Load(json.get<std::string>());
    return true;
  }
};
