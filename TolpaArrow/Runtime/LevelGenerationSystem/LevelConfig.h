// One board to generate: size, shape picture and per-piece rules, with the designers' lock switches.
#pragma once

#include <optional>
#include <vector>

#include "TolpaArrow/Runtime/LevelGenerationSystem/ArrowConfig.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/ShapePicture.h"

namespace TolpaArrow {

struct BoardSize {
  int width = 0;
  int height = 0;
};

struct LevelConfig {
  TolpaArrow::BoardSize BoardSize;
  std::optional<ShapePicture> ShapeTexture;
  std::optional<ShapePicture> LayerTexture;     // kept for designers; the generator does not read it
  std::optional<ShapePicture> PriorityTexture;  // kept for designers; the generator does not read it
  std::vector<ArrowConfig> ArrowConfigs;
  bool BoardSizeLocked = false;
  bool ShapeTextureLocked = false;
  bool LayerTextureLocked = false;
  bool PriorityTextureLocked = false;
  bool ArrowConfigsLocked = false;
  bool ArrowsConstrainedToLayer = false;

  // One flag per cell (index x + y * width): the cells the shape picture selects; all cells without one.
  std::vector<bool> GetLevelMask() const;
};

}  // namespace TolpaArrow
