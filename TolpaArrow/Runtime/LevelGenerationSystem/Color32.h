// A colour of four bytes (red, green, blue, alpha), as the generator settings name layer colours.
#pragma once

#include <cstdint>

namespace TolpaArrow {

struct Color32 {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 255;

  bool operator==(const Color32&) const = default;
};

}  // namespace TolpaArrow
