// The fast solver: whether a board clears by sending free pieces, and in how many passes, in time
// close to linear in the number of cells.
#pragma once

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/SolveResult.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelData.h"

namespace TolpaArrow {

// Event driven: each blocked piece waits on the nearest held cell of its exit ray. When the last piece
// holding that cell leaves, the waiting piece scans on from there, 64 cells at a time through an
// occupancy bitset laid out along its ray (row-major for rows, column-major for columns); a scan never
// goes back, so a piece's scans together cover its ray once. A piece whose own cell lies ahead of its
// head waits on that cell for ever.
// Passes match the naive solver: the pieces free at the start of a pass leave together.
class BoardSolver {
 public:
  static SolveResult Solve(const LevelData& level);
};

}  // namespace TolpaArrow
