// Fills a board (or the cells of a shape mask) densely with bent pieces so that it can always be cleared.
#pragma once

#include <cstdint>
#include <vector>

#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/ArrowConfig.h"

namespace TolpaArrow {

struct GeneratorRequest {
  int width = 0;
  int height = 0;
  std::vector<bool> mask;  // one flag per cell; empty means every cell
  ArrowConfig arrows;
  std::uint64_t seed = 1;
  int maxLength = 12;       // no piece is longer, whatever the roll says
  int samplesPerPiece = 24;  // head cells looked at before the snuggest is taken
};

// Every piece gets a place in a leaving order: the cells on its exit ray belong only to pieces that leave
// before it, and no piece leaving before it has this piece's cells on its ray. The first stage adds pieces
// whose ray is clear at the time (each leaves before all placed so far); the second fills what is left by
// lengthening tails and fitting short pieces in between, wherever that order allows. Same request, same level.
class LevelGenerator {
 public:
  static LevelData Generate(const GeneratorRequest& request);
};

}  // namespace TolpaArrow
