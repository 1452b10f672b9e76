// What a solver found: whether the board clears, in how many passes, and when each piece leaves.
#pragma once

#include <vector>

namespace TolpaArrow {

struct SolveResult {
  bool cleared = false;
  int rounds = 0;      // passes in which at least one piece left
  int piecesLeft = 0;  // pieces that never became free
  std::vector<int> leaveRound;  // per piece: the pass (from 1) in which it leaves, 0 when it never does

  bool operator==(const SolveResult&) const = default;
};

}  // namespace TolpaArrow
