// Speed of the SQLite preference store: synced writes and cached-statement reads on a real file.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"  // the tests' temporary folder (tests/Platform/Storage)

namespace {

constexpr int KEY_COUNT = 100;

// A fresh store in its own temporary folder with KEY_COUNT int and string keys already set.
struct StoreFixture {
  StoreFixture() : store(Platform::SqlitePrefsStore::Open(folder / "prefs.sqlite")) {
    for (int i = 0; i < KEY_COUNT; ++i) {
      intKeys.push_back("int_key_" + std::to_string(i));
      stringKeys.push_back("string_key_" + std::to_string(i));
      store->SetInt(intKeys.back(), i);
      store->SetString(stringKeys.back(), std::string(100, 'v'));
    }
  }

  StorageTests::TempFolder folder;
  std::unique_ptr<Platform::SqlitePrefsStore> store;
  std::vector<std::string> intKeys;
  std::vector<std::string> stringKeys;
};

void BM_SetInt(benchmark::State& state) {
  StoreFixture fixture;
  int i = 0;
  for (auto _ : state) {
    fixture.store->SetInt(fixture.intKeys[i % KEY_COUNT], i);
    ++i;
  }
  state.counters["persistent"] = fixture.store->IsPersistent();
}
BENCHMARK(BM_SetInt);

void BM_SetString(benchmark::State& state) {
  StoreFixture fixture;
  std::string value(100, 'a');
  int i = 0;
  for (auto _ : state) {
    value[i % 100] = static_cast<char>('a' + i % 26);
    fixture.store->SetString(fixture.stringKeys[i % KEY_COUNT], value);
    ++i;
  }
}
BENCHMARK(BM_SetString);

void BM_GetInt(benchmark::State& state) {
  StoreFixture fixture;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.store->GetInt(fixture.intKeys[i % KEY_COUNT]));
    ++i;
  }
}
BENCHMARK(BM_GetInt);

void BM_GetString(benchmark::State& state) {
  StoreFixture fixture;
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fixture.store->GetString(fixture.stringKeys[i % KEY_COUNT]));
    ++i;
  }
}
BENCHMARK(BM_GetString);

void BM_HasKeyMissing(benchmark::State& state) {
  StoreFixture fixture;
  for (auto _ : state) benchmark::DoNotOptimize(fixture.store->HasKey("absent_key"));
}
BENCHMARK(BM_HasKeyMissing);

// One write followed by the checkpoint that folds it into the main file.
void BM_SetIntThenSave(benchmark::State& state) {
  StoreFixture fixture;
  int i = 0;
  for (auto _ : state) {
    fixture.store->SetInt(fixture.intKeys[i % KEY_COUNT], i);
    fixture.store->Save();
    ++i;
  }
}
BENCHMARK(BM_SetIntThenSave);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
