// Cost of reading a typed preference: from the cache; from the store's text by a fresh object (uncached,
// including the making of its default text); and the default while the key is absent (parsed from its text
// at every read).
#include <limits>
#include <memory>

#include <benchmark/benchmark.h>

#include "Platform/StaticState.h"
#include "Platform/Storage/MemoryPrefsStore.h"
#include "Platform/Storage/Prefs.h"
#include "Quarn/QuarnPrefs.h"

namespace {

constexpr const char* KEY = "last_interstitial_revenue_loaded";

void FreshStore() {
  Platform::StaticState::ResetAll();
  Platform::Prefs::SetStore(std::make_unique<Platform::MemoryPrefsStore>());
}

void BM_ReadCached(benchmark::State& state) {
  FreshStore();
  Quarn::QuarnPrefs<double> revenue(KEY, std::numeric_limits<double>::lowest());
  revenue.SetValue(0.0123456789);
  for (auto _ : state) benchmark::DoNotOptimize(revenue.Value());
}
BENCHMARK(BM_ReadCached);

void BM_ReadUncached(benchmark::State& state) {
  FreshStore();
  Quarn::QuarnPrefs<double>(KEY, 0).SetValue(0.0123456789);
  for (auto _ : state) {
    Quarn::QuarnPrefs<double> revenue(KEY, std::numeric_limits<double>::lowest());
    benchmark::DoNotOptimize(revenue.Value());
  }
}
BENCHMARK(BM_ReadUncached);

void BM_ReadDefaultWhileAbsent(benchmark::State& state) {
  FreshStore();
  Quarn::QuarnPrefs<double> revenue(KEY, std::numeric_limits<double>::lowest());
  for (auto _ : state) benchmark::DoNotOptimize(revenue.Value());
}
BENCHMARK(BM_ReadDefaultWhileAbsent);

}  // namespace

BENCHMARK_MAIN();
