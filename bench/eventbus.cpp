// Cost of raising an event on a bus with 1,000 bindings (each with both handlers), and on an empty bus.
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "Platform/StaticState.h"
#include "Quarn/EventBus/EventBus.h"
#include "Quarn/EventBus/Events.h"

namespace {

using Quarn::AdPaidEvent;
using Quarn::EventBinding;
using Quarn::EventBus;

void BM_RaiseWithBindings(benchmark::State& state) {
  // Google Benchmark may call this function repeatedly to settle the iteration count, so each call
  // starts afresh.
  Platform::StaticState::ResetAll();
  double total = 0;
  std::vector<std::shared_ptr<EventBinding<AdPaidEvent>>> bindings;
  for (int i = 0; i < state.range(0); ++i) {
    auto binding = std::make_shared<EventBinding<AdPaidEvent>>(
        Quarn::Action<AdPaidEvent>([&total](AdPaidEvent event) { total += event.Revenue; }));
    EventBus<AdPaidEvent>::Register(binding);
    bindings.push_back(std::move(binding));
  }
  AdPaidEvent event;
  event.Revenue = 0.001;
  for (auto _ : state) {
    EventBus<AdPaidEvent>::Raise(event);
    benchmark::DoNotOptimize(total);
  }
  // Items count handler calls: 500 raises over 1,000 bindings make 500,000. Without bindings the
  // figure is 0, and only the time tells.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  // The handlers write to the local total by reference, so they must leave the bus before this
  // function returns.
  for (const auto& binding : bindings) EventBus<AdPaidEvent>::Deregister(binding);
}
BENCHMARK(BM_RaiseWithBindings)->Arg(0)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
