// Onboarding: one free piece; two free pieces; one piece in another's way; a chain of three; a board
// where only one piece is free (so the first careless tap crashes and costs a heart); then five small
// generated boards that grow step by step.
#include "OnboardingLevels.h"

#include <stdexcept>

#include "Platform/Format.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace LevelGen {
namespace {

using TolpaArrow::ArrowData;
using TolpaArrow::LevelData;

struct Point {
  int x, y;
};

// A piece from its cells, head first; the direction and bends follow from the cells.
ArrowData Piece(int width, std::vector<Point> cells) {
  ArrowData arrow;
  arrow.X = cells[0].x;
  arrow.Y = cells[0].y;
  arrow.Dx = cells[0].x - cells[1].x;
  arrow.Dy = cells[0].y - cells[1].y;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    arrow.Indices.push_back(cells[i].x + cells[i].y * width);
    if (i >= 2 && (cells[i].x - cells[i - 1].x != cells[i - 1].x - cells[i - 2].x ||
                   cells[i].y - cells[i - 1].y != cells[i - 1].y - cells[i - 2].y)) {
      ++arrow.BendCount;
    }
  }
  return arrow;
}

NamedLevel Drawn(const std::string& stem, const std::string& tag, int width, int height, std::vector<std::vector<Point>> pieces) {
  NamedLevel named;
  named.level.XSize = width;
  named.level.YSize = height;
  for (auto& cells : pieces) named.level.Arrows.push_back(Piece(width, std::move(cells)));
  named.name = Platform::Format("{0}__{1}x{2}___{3}", stem, width, height, tag);
  return named;
}

// The first seed whose board clears in at least `minRounds` passes with at most `maxFreeAtStart` free
// pieces (0: any number).
NamedLevel Generated(const std::string& stem, int width, int height, int low, int high, int minRounds, int maxFreeAtStart,
                     std::uint64_t seed) {
  for (std::uint64_t s = seed; s < seed + 5000; ++s) {
    TolpaArrow::GeneratorRequest request;
    request.width = width;
    request.height = height;
    request.seed = s;
    request.arrows.LengthLowRoll = low;
    request.arrows.LengthHighRoll = high;
    request.arrows.DiscardLength = low;
    request.arrows.StraightWeight = 3;
    LevelData level = TolpaArrow::LevelGenerator::Generate(request);
    const auto result = TolpaArrow::BoardSolver::Solve(level);
    int free = 0;
    for (int round : result.leaveRound) free += round == 1;
    if (!result.cleared || result.rounds < minRounds || (maxFreeAtStart > 0 && free > maxFreeAtStart)) continue;
    return {Platform::Format("{0}__{1}x{2}___gen", stem, width, height), std::move(level)};
  }
  throw std::runtime_error("no onboarding board fits the wishes for " + stem);
}

}  // namespace

std::vector<NamedLevel> OnboardingLevels() {
  std::vector<NamedLevel> levels;
  levels.push_back(Drawn("intro_01", "single", 3, 4, {{{1, 2}, {1, 1}, {1, 0}}}));
  levels.push_back(Drawn("intro_02", "pair", 4, 4, {{{3, 1}, {2, 1}, {1, 1}}, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}}));
  // The upward piece is in the way of nothing, but the row piece is in its way: send the row piece first.
  levels.push_back(Drawn("intro_03", "block", 4, 5, {{{1, 1}, {1, 0}}, {{3, 3}, {2, 3}, {1, 3}, {0, 3}}}));
  // The column on the right frees the row, and the row frees the short piece below it.
  levels.push_back(Drawn("intro_04", "chain", 5, 5,
                         {{{1, 1}, {1, 0}}, {{3, 3}, {2, 3}, {1, 3}, {0, 3}}, {{4, 4}, {4, 3}, {4, 2}, {4, 1}}}));
  // Only the bent piece at the top is free: every other piece waits on it or on the piece it frees.
  levels.push_back(Drawn("intro_05", "crash", 5, 5,
                         {{{2, 4}, {2, 3}, {3, 3}, {4, 3}},
                          {{1, 3}, {0, 3}, {0, 2}, {0, 1}, {0, 0}},
                          {{1, 1}, {2, 1}, {3, 1}, {4, 1}},
                          {{3, 4}, {4, 4}},
                          {{2, 2}, {3, 2}, {4, 2}},
                          {{1, 0}, {2, 0}, {3, 0}, {4, 0}}}));
  levels.push_back(Generated("intro_06", 5, 5, 2, 4, 2, 0, 600));
  levels.push_back(Generated("intro_07", 5, 6, 2, 5, 3, 0, 700));
  levels.push_back(Generated("intro_08", 6, 6, 2, 5, 3, 0, 800));
  levels.push_back(Generated("intro_09", 6, 7, 2, 6, 4, 0, 900));
  levels.push_back(Generated("intro_10", 6, 8, 2, 6, 4, 0, 1000));
  return levels;
}

}  // namespace LevelGen
