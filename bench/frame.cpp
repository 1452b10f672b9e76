// One frame of the engine's loop: empty, and with a thousand updating components.
#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace {

class Spinner : public Engine::Component {
 public:
  float angle = 0;

 protected:
  // One addition per frame keeps the component's own work tiny, so the result mostly shows the
  // cost of dispatching updates.
  void Update() override { angle += Engine::Time::DeltaTime(); }
};

void BM_EmptyFrame(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  auto& runtime = Engine::Runtime::Get();
  for (auto _ : state) runtime.Frame(1.0 / 60);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithComponents(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  auto& runtime = Engine::Runtime::Get();
  // The nodes are made before the timed loop, so their creation stays out of the result.
  for (int i = 0; i < state.range(0); ++i) Engine::Node::Create("spinner")->AddComponent<Spinner>();
  for (auto _ : state) runtime.Frame(1.0 / 60);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_FrameWithComponents)->Arg(1000);

}  // namespace

int main(int argc, char** argv) {
  // Stderr logging goes off before any benchmark runs, so that writing it cannot add to the
  // timings.
  Platform::Log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
