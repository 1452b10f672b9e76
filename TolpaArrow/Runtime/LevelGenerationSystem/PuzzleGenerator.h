// PuzzleGenerator: the designers' preview of a level configuration: an empty board of the configuration's
// size laid out with a marker on every cell, and the cells its shape picture selects marked in red.
// Nothing generates pieces behind it.
#pragma once

#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Platform/Reflection/TypeName.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenConfig.h"

namespace TolpaArrow {

class LevelLoader;

class PuzzleGenerator : public Engine::Component {
 public:
  struct Preview {
    int configIndex = -1;
    int width = 0;
    int height = 0;
    int selected = 0;  // cells the shape selects (all of them without a readable picture)
  };

  Engine::Ref<LevelLoader> levelLoader;
  std::optional<TolpaArrow::LevelGenConfig> LevelGenConfig;

  // Lays out LevelConfigs[configIndex] and highlights its selected cells. An index outside the list is
  // the caller's mistake: it is logged and nothing changes.
  void GenerateLevel(int configIndex);
  // The last preview laid out; none before the first.
  const std::optional<Preview>& LastPreview() const { return _lastPreview; }

 private:
  std::optional<Preview> _lastPreview;
};

}  // namespace TolpaArrow

TOLPA_TYPE_NAME(TolpaArrow::PuzzleGenerator, "TolpaArrow.Runtime.LevelGenerationSystem", "PuzzleGenerator");
