// The tween step with a thousand running tweens: node moves, and float tweens on components.
#include <benchmark/benchmark.h>

#include "Engine/Core/Runtime.h"
#include "Engine/Tween/NodeTweens.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/Tween/Tweens.h"
#include "Platform/StaticState.h"

namespace {

class Gauge : public Engine::Component {
 public:
  float value = 0;
};

constexpr double FRAME = 1.0 / 60;

// Endless yo-yo moves, so every tween is running at every step.
void BM_TweenStepNodeMoves(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  for (int i = 0; i < state.range(0); ++i) {
    Engine::Node* node = Engine::Node::Create("mover");
    Engine::TweenLocalMove(node, {1, 2, 3}, 0.5f + 0.001f * i).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  auto& manager = Engine::TweenManager::Get();
  for (auto _ : state) manager.Tick(FRAME, FRAME);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_TweenStepNodeMoves)->Arg(1000);

void BM_TweenStepFloatTweens(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  for (int i = 0; i < state.range(0); ++i) {
    auto* gauge = Engine::Node::Create("gauge")->AddComponent<Gauge>();
    Engine::Tweens::To(
        gauge, [](Gauge& g) { return g.value; }, [](Gauge& g, float v) { g.value = v; }, 1.0f, 0.5f)
        .SetEase(Engine::Ease::OutElastic)
        .SetLoops(-1, Engine::LoopType::Yoyo);
  }
  auto& manager = Engine::TweenManager::Get();
  for (auto _ : state) manager.Tick(FRAME, FRAME);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_TweenStepFloatTweens)->Arg(1000);

// Whole frames of the loop with the tweens in them, as the game sees it.
void BM_FrameWithTweens(benchmark::State& state) {
  Platform::StaticState::ResetAll();
  for (int i = 0; i < state.range(0); ++i) {
    Engine::Node* node = Engine::Node::Create("mover");
    Engine::TweenScale(node, 1.2f, 0.25f).SetLoops(-1, Engine::LoopType::Yoyo);
  }
  auto& runtime = Engine::Runtime::Get();
  for (auto _ : state) runtime.Frame(FRAME);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
