// The free test, and both solvers on drawn and generated boards.
#include <gtest/gtest.h>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/NaiveBoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace TolpaArrow {
namespace {

// A board drawn from pieces given as cells (x, y), head first; the direction follows the first step
// unless given.
LevelData Board(int width, int height, std::vector<std::vector<Cell>> pieces) {
  LevelData level;
  level.XSize = width;
  level.YSize = height;
  for (const auto& cells : pieces) {
    ArrowData arrow;
    arrow.Dx = cells[0].x - cells[1].x;
    arrow.Dy = cells[0].y - cells[1].y;
    for (Cell c : cells) arrow.Indices.push_back(c.x + c.y * width);
    level.Arrows.push_back(arrow);
  }
  return level;
}

void ExpectBothSolvers(const LevelData& level, bool cleared, int rounds) {
  const SolveResult fast = BoardSolver::Solve(level);
  EXPECT_EQ(fast.cleared, cleared);
  EXPECT_EQ(fast.rounds, rounds);
  EXPECT_EQ(NaiveBoardSolver::Solve(level), fast);
}

TEST(BoardModelTest, APieceIsFreeWhenNothingLiesAhead) {
  // Row piece at the top pointing right, column piece below it pointing up into the row.
  BoardModel board(Board(4, 4, {{{3, 3}, {2, 3}, {1, 3}}, {{1, 1}, {1, 0}}}));
  EXPECT_TRUE(board.IsFree(0));
  EXPECT_FALSE(board.IsFree(1));
  board.Remove(0);
  EXPECT_TRUE(board.IsFree(1));
  EXPECT_EQ(board.Occupancy(3 + 3 * 4), 0);
}

TEST(BoardModelTest, APieceFacingItsOwnBodyBlocksItself) {
  // A U: head (0, 0) pointing up at its own tail (0, 2).
  LevelData level = Board(3, 3, {{{0, 0}, {1, 0}, {1, 1}, {1, 2}, {0, 2}}});
  level.Arrows[0].Dx = 0;
  level.Arrows[0].Dy = 1;
  EXPECT_FALSE(BoardModel(level).IsFree(0));
  ExpectBothSolvers(level, false, 0);
}

TEST(BoardModelTest, DirectionsSnapToAnAxis) {
  EXPECT_EQ(BoardModel::SnappedDirection(0, 0), (Cell{0, 1}));
  EXPECT_EQ(BoardModel::SnappedDirection(2, -2), (Cell{1, 0}));
  EXPECT_EQ(BoardModel::SnappedDirection(-1, 3), (Cell{0, 1}));
  EXPECT_EQ(BoardModel::SnappedDirection(0, -5), (Cell{0, -1}));
}

TEST(BoardSolverTest, CountsPassesOnDrawnBoards) {
  // Nothing; one free piece; a chain of three; two pieces blocking each other.
  ExpectBothSolvers(Board(3, 3, {}), true, 0);
  ExpectBothSolvers(Board(3, 4, {{{1, 2}, {1, 1}, {1, 0}}}), true, 1);
  ExpectBothSolvers(Board(5, 5, {{{1, 1}, {1, 0}}, {{3, 3}, {2, 3}, {1, 3}, {0, 3}}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}}}),
                    true, 3);
  ExpectBothSolvers(Board(4, 4, {{{1, 1}, {0, 1}}, {{2, 1}, {3, 1}}}), false, 0);
}

TEST(BoardSolverTest, PiecesFreedTogetherLeaveInTheSamePass) {
  const LevelData level = Board(4, 4, {{{3, 3}, {2, 3}, {1, 3}, {0, 3}}, {{1, 1}, {1, 0}}, {{2, 1}, {2, 0}}});
  EXPECT_EQ(BoardSolver::Solve(level).leaveRound, (std::vector<int>{1, 2, 2}));
}

TEST(BoardSolverTest, ACellSharedByTwoPiecesStaysTakenUntilBothHaveLeft) {
  // The top piece and the row piece both hold (1, 2); the row piece waits for (0, 2), the bottom piece for both.
  const LevelData level = Board(3, 4, {{{1, 3}, {1, 2}}, {{1, 2}, {2, 2}}, {{1, 1}, {1, 0}}, {{0, 2}, {0, 1}}});
  ExpectBothSolvers(level, true, 3);
  EXPECT_EQ(BoardSolver::Solve(level).leaveRound, (std::vector<int>{1, 2, 3, 1}));
}

TEST(BoardSolverTest, AgreesWithTheNaiveSolverOnGeneratedBoards) {
  for (int side : {4, 7, 12, 25}) {
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
      GeneratorRequest request;
      request.width = side;
      request.height = side + 3;
      request.seed = seed;
      request.arrows.LengthHighRoll = 9;
      const LevelData level = LevelGenerator::Generate(request);
      const SolveResult fast = BoardSolver::Solve(level);
      EXPECT_TRUE(fast.cleared) << side << " " << seed;
      EXPECT_EQ(NaiveBoardSolver::Solve(level), fast);
      const LevelData mirrored = LevelDataParser::FlipHorizontally(level);
      EXPECT_EQ(BoardSolver::Solve(mirrored).rounds, fast.rounds);
      // Breaking a piece's direction must never fool the fast solver.
      LevelData broken = level;
      broken.Arrows[seed % broken.Arrows.size()].Dx *= -1;
      broken.Arrows[seed % broken.Arrows.size()].Dy *= -1;
      EXPECT_EQ(NaiveBoardSolver::Solve(broken), BoardSolver::Solve(broken));
    }
  }
}

}  // namespace
}  // namespace TolpaArrow
