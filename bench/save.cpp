// Speed of the save system on a real preference-store file: one save (serialise and commit) and one load,
// for a fresh player and for one with a long coin history.
#include <benchmark/benchmark.h>

#include <memory>

#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"  // the tests' temporary folder (tests/Platform/Storage)
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace {

// A loaded save system on its own store file; the player holds `transactions` entries of coin history.
struct SaveFixture {
  explicit SaveFixture(int transactions) {
    Platform::Log::SetStderrEnabled(false);
    Platform::StaticState::ResetAll();
    TolpaArrow::RegisterTolpaArrowTypes();
    Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
    Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(folder / "prefs.sqlite"));
    TolpaArrow::DataManager::Instance().Load();
    auto& coins = TolpaArrow::PlayerData::Instance().coinInfo;
    for (int i = 0; i < transactions; ++i) coins.AddCoin(TolpaArrow::Transaction{25, true, "Level complete"});
    TolpaArrow::DataManager::Instance().Save();
  }
  ~SaveFixture() { Platform::StaticState::ResetAll(); }

  StorageTests::TempFolder folder;
};

void BM_Save(benchmark::State& state) {
  SaveFixture fixture(static_cast<int>(state.range(0)));
  auto& saves = TolpaArrow::DataManager::Instance();
  for (auto _ : state) saves.Save();
  state.counters["bytes"] = static_cast<double>(Platform::Prefs::Store().GetString("SaveData").size());
}
BENCHMARK(BM_Save)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
  SaveFixture fixture(static_cast<int>(state.range(0)));
  auto& saves = TolpaArrow::DataManager::Instance();
  for (auto _ : state) saves.Load();
}
BENCHMARK(BM_Load)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The serialising part of a save alone, without the store.
void BM_SerialiseRecord(benchmark::State& state) {
  SaveFixture fixture(static_cast<int>(state.range(0)));
  const auto& player = TolpaArrow::PlayerData::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(player.ToSavedText());
}
BENCHMARK(BM_SerialiseRecord)->Arg(1)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
