// The shipped pack's levels for tests and benchmarks (the database asset must be loadable).
#pragma once

#include <cstddef>

#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

namespace TestSupport {

// The pack level with the most cells held by pieces.
inline TolpaArrow::LevelData LargestPackLevel() {
  const auto& config = *TolpaArrow::Database::Instance().levelProgressionConfig;
  TolpaArrow::LevelData largest;
  std::size_t most = 0;
  for (const auto& file : config.Levels) {
    const auto level = TolpaArrow::LevelDataParser::ParseLevelFromTextAsset(&file);
    if (!level) continue;
    std::size_t cells = 0;
    for (const auto& arrow : level->Arrows) cells += arrow.Indices.size();
    if (cells > most) {
      most = cells;
      largest = *level;
    }
  }
  return largest;
}

}  // namespace TestSupport
