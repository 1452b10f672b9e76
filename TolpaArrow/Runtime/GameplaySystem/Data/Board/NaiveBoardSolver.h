// The plain solver: every pass re-tests every piece still on the board (the yardstick for the fast one).
#pragma once

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/SolveResult.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace TolpaArrow {

class NaiveBoardSolver {
 public:
  // Pieces free at the start of a pass leave together; pieces they free are found in the next pass.
  static SolveResult Solve(const LevelData& level);
};

}  // namespace TolpaArrow
