// Reading large but valid outside data: a level file of 8,000 pieces, a 0.98 MB remote-values file of 90,000
// keys, and save records with 100,000 or 1,000,000 coin transactions (the latter 56 MB) or 200,000 keys in
// a member the player record does not know, loaded by the save system from a real store file. Beside them,
// nlohmann's own ordered parse with a depth callback, as the reader once was, on the smaller inputs.
#include <benchmark/benchmark.h>

#include <string>

#include "LargeInputs.h"
#include "Platform/Json/Json.h"
#include "Platform/Log.h"
#include "Platform/Sdk/Analytics/RemoteValuesFile.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Prefs.h"
#include "Platform/Storage/Resources.h"
#include "Platform/Storage/SqlitePrefsStore.h"
#include "Platform/Storage/TempFolder.h"
#include "TolpaArrow/Runtime/CoreSystem/DataManager.h"
#include "TolpaArrow/Runtime/CoreSystem/PlayerData.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"
#include "TolpaArrow/TolpaArrowModule.h"

namespace {

namespace Inputs = TestSupport::LargeInputs;

void BM_LevelFile(benchmark::State& state) {
  Platform::Log::SetStderrEnabled(false);
  const std::string text = Inputs::LevelFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(TolpaArrow::LevelDataParser::ParseLevelFromJson(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_LevelFile)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_RemoteValuesFile(benchmark::State& state) {
  const std::string text = Inputs::RemoteValues(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Platform::Sdk::Analytics::RemoteValuesFile::Parse(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_RemoteValuesFile)->Arg(9000)->Arg(90000)->Unit(benchmark::kMillisecond);

// The save system's load of a stored record: the store read, both parses, the player's fields and its hook.
void BM_LoadSaveRecord(benchmark::State& state) {
  Platform::Log::SetStderrEnabled(false);
  Platform::StaticState::ResetAll();
  TolpaArrow::RegisterTolpaArrowTypes();
  Platform::Resources::SetRoot(TOLPA_SOURCE_DIR "/assets");
  StorageTests::TempFolder folder;
  Platform::Prefs::SetStore(Platform::SqlitePrefsStore::Open(folder / "prefs.sqlite"));
  const std::string record =
      Inputs::SaveRecord(Inputs::PlayerText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
  Platform::Prefs::Store().SetString("SaveData", record);
  auto& saves = TolpaArrow::DataManager::Instance();
  for (auto _ : state) saves.Load();
  if (TolpaArrow::PlayerData::Instance().currentLevel != 12) state.SkipWithError("the record did not load");
  state.counters["bytes"] = static_cast<double>(record.size());
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_LoadSaveRecord)
    ->Args({100000, 0})
    ->Args({1000000, 0})
    ->Args({1, 200000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// For comparison: the former parse, with nlohmann's builder and its depth callback.
void ReferenceParse(benchmark::State& state, const std::string& text) {
  const Platform::Json::Value::parser_callback_t depth = [](int level, Platform::Json::Value::parse_event_t,
                                                            Platform::Json::Value&) { return level <= 64; };
  for (auto _ : state) benchmark::DoNotOptimize(Platform::Json::Value::parse(text, depth));
  state.counters["bytes"] = static_cast<double>(text.size());
}
void BM_ReferenceLevelFile(benchmark::State& state) { ReferenceParse(state, Inputs::LevelFile(static_cast<int>(state.range(0)))); }
BENCHMARK(BM_ReferenceLevelFile)->Arg(8000)->Unit(benchmark::kMillisecond);
void BM_ReferenceRemoteValues(benchmark::State& state) {
  ReferenceParse(state, Inputs::RemoteValues(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ReferenceRemoteValues)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
