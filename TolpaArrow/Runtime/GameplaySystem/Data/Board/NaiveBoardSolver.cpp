// Pass by pass: collect every free piece, take them all off, repeat until none is free.
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/NaiveBoardSolver.h"

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"

namespace TolpaArrow {

SolveResult NaiveBoardSolver::Solve(const LevelData& level) {
  BoardModel board(level);
  SolveResult result;
  result.leaveRound.assign(board.PieceCount(), 0);
  int left = board.PieceCount();
  std::vector<int> freed;
  for (;;) {
    freed.clear();
    for (int p = 0; p < board.PieceCount(); ++p) {
      if (board.IsOnBoard(p) && board.IsFree(p)) freed.push_back(p);
    }
    if (freed.empty()) break;
    ++result.rounds;
    for (int p : freed) {
      board.Remove(p);
      result.leaveRound[p] = result.rounds;
    }
    left -= static_cast<int>(freed.size());
  }
  result.piecesLeft = left;
  result.cleared = left == 0;
  return result;
}

}  // namespace TolpaArrow
