// The boards a generator run describes.
#pragma once

#include <vector>

#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelConfig.h"

namespace TolpaArrow {

struct LevelGenConfig {
  std::vector<LevelConfig> LevelConfigs;
};

}  // namespace TolpaArrow
