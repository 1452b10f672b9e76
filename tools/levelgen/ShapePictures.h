// The pictures behind the shaped levels, drawn from simple formulas (white inside the shape).
#pragma once

#include <string>
#include <vector>

#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

namespace LevelGen {

struct NamedShape {
  std::string name;
  TolpaArrow::ShapePicture picture;
};

// heart, diamond, circle, ring, cross, hourglass: square pictures of `pixels` a side.
std::vector<NamedShape> ShapePictures(int pixels = 32);

}  // namespace LevelGen
