// The free test, and both solvers on drawn and generated boards.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardModel.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/ExactDivider.h"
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

TEST(BoardSolverTest, AgreesWithTheNaiveSolverOnGeneratedBoardsAcrossWordEdges) {
  // Sides around 64 put rays across the bitsets' word boundaries; one-cell-wide boards have rays of one line.
  const std::vector<std::pair<int, int>> sizes = {{63, 5}, {64, 9}, {65, 3}, {5, 65}, {1, 40}, {40, 1}, {70, 66}};
  for (const auto& [width, height] : sizes) {
    GeneratorRequest request;
    request.width = width;
    request.height = height;
    request.seed = static_cast<std::uint64_t>(width * 1000 + height);
    const LevelData level = LevelGenerator::Generate(request);
    const SolveResult fast = BoardSolver::Solve(level);
    EXPECT_TRUE(fast.cleared) << width << "x" << height;
    EXPECT_EQ(NaiveBoardSolver::Solve(level), fast) << width << "x" << height;
  }
}

// Pieces drawn at random: random walks that may leave the board, revisit cells or cross other pieces,
// raw indices off the board, pieces with no cell, and directions of any length (0, 0 included).
LevelData MessyBoard(int width, int height, int pieces, std::mt19937& random) {
  LevelData level;
  level.XSize = width;
  level.YSize = height;
  const int cells = width * height;
  const auto roll = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  for (int p = 0; p < pieces; ++p) {
    ArrowData arrow;
    arrow.Dx = roll(-2, 2);
    arrow.Dy = roll(-2, 2);
    int x = roll(0, width - 1), y = roll(0, height - 1);
    for (int k = 0, length = roll(0, 6); k < length; ++k) {
      if (roll(0, 19) == 0) {
        arrow.Indices.push_back(roll(-3, cells + 3));
        continue;
      }
      arrow.Indices.push_back(x + y * width);
      if (roll(0, 1) == 0) {
        x += roll(-1, 1);
      } else {
        y += roll(-1, 1);
      }
    }
    level.Arrows.push_back(arrow);
  }
  return level;
}

// The same board with every cell kept only by the first piece listing it (boards with no shared cell
// take their own path through the fast solver).
LevelData WithoutSharedCells(LevelData level) {
  std::vector<bool> taken(static_cast<std::size_t>(level.XSize * level.YSize), false);
  for (ArrowData& arrow : level.Arrows) {
    std::vector<std::int32_t> kept;
    for (const std::int32_t index : arrow.Indices) {
      const bool onBoard = index >= 0 && index < level.XSize * level.YSize;
      if (onBoard && taken[index]) continue;
      if (onBoard) taken[index] = true;
      kept.push_back(index);
    }
    arrow.Indices = kept;
  }
  return level;
}

TEST(BoardSolverTest, AgreesWithTheNaiveSolverOnMessyBoards) {
  struct Case {
    int width, height, pieces;
  };
  const std::vector<Case> cases = {{1, 1, 3},   {1, 9, 4},   {9, 1, 4},    {3, 3, 4},   {8, 8, 6},
                                   {63, 2, 12}, {2, 65, 12}, {65, 65, 60}, {130, 7, 40}};
  std::mt19937 random(20240607u);
  int cleared = 0, stuck = 0;
  for (const Case& c : cases) {
    for (int trial = 0; trial < 40; ++trial) {
      const LevelData shared = MessyBoard(c.width, c.height, c.pieces, random);
      for (const LevelData& level : {shared, WithoutSharedCells(shared)}) {
        const SolveResult fast = BoardSolver::Solve(level);
        ASSERT_EQ(NaiveBoardSolver::Solve(level), fast) << c.width << "x" << c.height << " trial " << trial;
        (fast.cleared ? cleared : stuck) += 1;
      }
    }
  }
  // Both outcomes must have been tried for the comparison to mean something.
  EXPECT_GT(cleared, 40);
  EXPECT_GT(stuck, 40);
}

TEST(ExactDividerTest, MatchesDivisionOverTheWholeRange) {
  const std::vector<std::uint32_t> divisors = {1, 2, 3, 7, 63, 64, 65, 100, 255, 256, 300, 65535, 65536, 1u << 30,
                                               2147483647u};
  std::mt19937 random(7u);
  for (const std::uint32_t d : divisors) {
    const ExactDivider divider(d);
    std::vector<std::uint32_t> values = {0, 1, d - 1, d, d + 1, 2 * d - 1, 2147483646u, 2147483647u};
    for (int i = 0; i < 2000; ++i) values.push_back(random() & 0x7FFFFFFFu);
    for (const std::uint32_t v : values) {
      if (v > 2147483647u) continue;
      ASSERT_EQ(divider.Quotient(v), v / d) << v << " / " << d;
    }
  }
}

}  // namespace
}  // namespace TolpaArrow
