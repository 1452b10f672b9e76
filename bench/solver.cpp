// The fast board solver beside the naive one that re-tests every piece each pass, on generated boards.
#include <benchmark/benchmark.h>

#include <map>

#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/BoardSolver.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/Board/NaiveBoardSolver.h"
#include "TolpaArrow/Runtime/LevelGenerationSystem/LevelGenerator.h"

namespace {

// One square board per side, made once by the level generator with a fixed seed (pieces of 2 to 12 cells).
const TolpaArrow::LevelData& Board(int side) {
  static std::map<int, TolpaArrow::LevelData> boards;
  auto it = boards.find(side);
  if (it == boards.end()) {
    TolpaArrow::GeneratorRequest request;
    request.width = side;
    request.height = side;
    request.seed = 20260101u + static_cast<unsigned>(side);
    request.arrows.LengthLowRoll = 2;
    request.arrows.LengthHighRoll = 12;
    request.arrows.DiscardLength = 3;
    it = boards.emplace(side, TolpaArrow::LevelGenerator::Generate(request)).first;
  }
  return it->second;
}

template <typename Solver>
void Solve(benchmark::State& state) {
  const auto& board = Board(static_cast<int>(state.range(0)));
  int rounds = 0;
  for (auto _ : state) {
    const auto result = Solver::Solve(board);
    rounds = result.rounds;
    benchmark::DoNotOptimize(result.cleared);
  }
  state.counters["cells"] = static_cast<double>(board.XSize) * board.YSize;
  // Constant across the sizes when the time grows linearly with the cells.
  state.counters["cells/s"] = benchmark::Counter(state.counters["cells"], benchmark::Counter::kIsIterationInvariantRate);
  state.counters["pieces"] = static_cast<double>(board.Arrows.size());
  state.counters["rounds"] = rounds;
}

void BM_FastSolver(benchmark::State& state) { Solve<TolpaArrow::BoardSolver>(state); }
void BM_NaiveSolver(benchmark::State& state) { Solve<TolpaArrow::NaiveBoardSolver>(state); }

BENCHMARK(BM_FastSolver)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveSolver)->Arg(30)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
