// The fast solver: whether a board clears by sending free pieces, and in how many passes, in time
// close to linear in the number of cells.
#pragma once

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/SolveResult.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace TolpaArrow {

// Event driven: each blocked piece waits on the nearest occupied cell of its exit ray. When the last
// piece holding that cell leaves, the waiting piece looks again from there; cells already emptied are
// skipped by a union-find "next occupied cell" per row and column and direction, so each look costs
// almost nothing. A piece whose own cells lie ahead of its head can never leave.
// Passes match the naive solver: the pieces free at the start of a pass leave together.
class BoardSolver {
 public:
  static SolveResult Solve(const LevelData& level);
};

}  // namespace TolpaArrow
