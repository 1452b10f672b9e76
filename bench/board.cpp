// Board benchmark: building the pack's largest level (pieces with their meshes and parts, markers) and
// drawing one frame of it into the 720 x 1280 offscreen surface, also at the lowest and the highest
// graphics quality level.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Corvane/Runtime/Utils/Random.h"
#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/QualitySettings.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/RenderWorld.h"
#include "Engine/Render/RenderDevice.h"
#include "PackLevels.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"
#include "Platform/Storage/Resources.h"
#include "TolpaArrow/Runtime/CoreSystem/Database.h"
#include "TolpaArrow/Runtime/GameplaySystem/BoardRig.h"
#include "TolpaArrow/Runtime/GameplaySystem/Data/LevelDataParser.h"

namespace {

class BoardFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    Platform::Log::SetStderrEnabled(false);
    Platform::StaticState::ResetAll();
    Platform::Resources::SetRoot(TOLPA_BUILD_ASSETS);
    Corvane::Runtime::Utils::Random::InitState(1);
    std::string error;
    device = Engine::RenderDevice::Offscreen(720, 1280, error);
    rig = TolpaArrow::BoardRig::Create();
    level = TestSupport::LargestPackLevel();
  }
  void TearDown(const benchmark::State&) override {
    Platform::StaticState::ResetAll();
    device.reset();
  }
  void Counters(benchmark::State& state) const {
    state.counters["pieces"] = static_cast<double>(level.Arrows.size());
    state.counters["cells"] = level.XSize * level.YSize;
  }
  std::unique_ptr<Engine::RenderDevice> device;
  TolpaArrow::BoardRig rig;
  TolpaArrow::LevelData level;
};

// A build replaces the board on screen, as in play: clearing the last one is part of it. A frame runs
// between builds (untimed), so the world's lists are as a running game keeps them.
BENCHMARK_DEFINE_F(BoardFixture, Build)(benchmark::State& state) {
  rig.loader->LoadLevelFromLevelData(level, false);
  for (auto _ : state) {
    state.PauseTiming();
    Engine::Runtime::Get().Frame(1.0 / 60);
    state.ResumeTiming();
    rig.loader->LoadLevelFromLevelData(level, false);
    benchmark::DoNotOptimize(rig.loader->SpawnedArrows().data());
  }
  Counters(state);
}
BENCHMARK_REGISTER_F(BoardFixture, Build)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(BoardFixture, Frame)(benchmark::State& state) {
  rig.loader->LoadLevelFromLevelData(level, false);
  // The zoom has ended: the board fills the screen's width.
  for (int i = 0; i < 200; ++i) Engine::Runtime::Get().Frame(1.0 / 60);
  for (auto _ : state) {
    Engine::Runtime::Get().Frame(1.0 / 60);
    device->RenderFrame();
  }
  Counters(state);
  state.counters["triangles"] = device->LastStats().triangles;
  state.counters["drawCalls"] = device->LastStats().drawCalls;
}
BENCHMARK_REGISTER_F(BoardFixture, Frame)->Unit(benchmark::kMillisecond);

// The same frame at a quality level (0 "Low": no legs, a lighter tube; 3 "Ultra": supersampled sprites),
// the level set before the board is built, as a start-up choice would be.
BENCHMARK_DEFINE_F(BoardFixture, FrameAtQuality)(benchmark::State& state) {
  Engine::QualitySettings::SetQualityLevel(static_cast<int>(state.range(0)));
  rig.loader->LoadLevelFromLevelData(level, false);
  for (int i = 0; i < 200; ++i) Engine::Runtime::Get().Frame(1.0 / 60);
  device->RenderFrame();  // the sprites are baked before the timing starts
  for (auto _ : state) {
    Engine::Runtime::Get().Frame(1.0 / 60);
    device->RenderFrame();
  }
  Counters(state);
  state.SetLabel(Engine::QualitySettings::Current().name);
  state.counters["triangles"] = device->LastStats().triangles;
  state.counters["drawCalls"] = device->LastStats().drawCalls;
}
BENCHMARK_REGISTER_F(BoardFixture, FrameAtQuality)->Arg(0)->Arg(3)->ArgName("quality")->Unit(benchmark::kMillisecond);

// The frame's share before the rasteriser: projection, shading, clipping, culling and sorting.
BENCHMARK_DEFINE_F(BoardFixture, PrepareOnly)(benchmark::State& state) {
  rig.loader->LoadLevelFromLevelData(level, false);
  for (int i = 0; i < 200; ++i) Engine::Runtime::Get().Frame(1.0 / 60);
  Engine::DrawList list;
  Engine::RenderStats stats;
  for (auto _ : state) {
    for (Engine::Camera* camera : Engine::Camera::AllCameras()) {
      list.Begin(camera->BuildView(), nullptr);
      for (Engine::Renderer* renderer : Engine::RenderWorld::Renderers()) {
        if (renderer->IsActiveAndEnabled() && list.View().ShowsLayer(renderer->GetNode()->Layer())) renderer->Collect(list);
      }
      list.Submit(nullptr, stats);
    }
  }
  Counters(state);
}
BENCHMARK_REGISTER_F(BoardFixture, PrepareOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
