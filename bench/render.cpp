// Render benchmark: a board-sized scene of 200 tube meshes of 30 segments each, drawn into the
// 720 x 1280 offscreen surface; the time per frame, and the share taken before rasterising.
#include <cmath>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshPrimitives.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/RenderWorld.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace {

// The grid maths in BuildBoard assumes 10 columns and 20 rows; another count would leave the board
// off centre.
constexpr int MESHES = 200;
constexpr int SEGMENTS = 30;  // along each tube; 8 around

// A board of 10 x 20 pieces, each a winding tube over about three cells.
Engine::Camera* BuildBoard() {
  auto* cameraNode = Engine::Node::Create("Main Camera");
  // Placed before it is aimed, since the look direction runs from the node's position to the
  // board's centre at the origin.
  cameraNode->SetPosition({0, 26, -14});
  cameraNode->LookAt({0, 0, 0});
  auto* camera = cameraNode->AddComponent<Engine::Camera>();
  camera->fieldOfView = 45;
  const Engine::Color palette[] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.7f, 0.95f, 1}, {0.45f, 0.85f, 0.4f, 1},
                                   {0.95f, 0.8f, 0.3f, 1}};
  for (int i = 0; i < MESHES; ++i) {
    const float x = static_cast<float>(i % 10) * 2.0f - 9.0f;
    // Integer division gives the row. Piece 57 is column 7, row 5, so x = 5 and z = -5.4; the
    // whole grid spans -9 to 9 by -11.4 to 11.4, centred on the origin.
    const float z = static_cast<float>(i / 10) * 1.2f - 11.4f;
    std::vector<glm::vec3> path;
    // The bound is inclusive: 30 segments need 31 points, and t must reach 1 to close the last
    // one.
    for (int s = 0; s <= SEGMENTS; ++s) {
      const float t = static_cast<float>(s) / SEGMENTS;
      // The centre line runs from x - 0.9 to x + 0.9 and swings through one full sine wave, 0.3 to
      // either side of z.
      path.push_back({x + t * 1.8f - 0.9f, 0.33f, z + 0.3f * std::sin(t * 6.2831853f)});
    }
    auto* node = Engine::Node::Create("Piece " + std::to_string(i));
    node->AddComponent<Engine::MeshFilter>()->mesh = Engine::MeshPrimitives::Tube(path, 0.4f, 8);
    // Each piece gets a material object of its own, even where the colour repeats after four
    // pieces.
    auto material = std::make_shared<Engine::Material>("Body");
    material->SetColor(palette[i % 4]);
    node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
  }
  return camera;
}

class BoardFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    Platform::Log::SetStderrEnabled(false);
    Platform::StaticState::ResetAll();
    std::string error;
    device = Engine::RenderDevice::Offscreen(720, 1280, error);
    camera = BuildBoard();
  }
  void TearDown(const benchmark::State&) override {
    // The scene's static state is reset while the device still exists; the camera pointer must not
    // be used from here until SetUp replaces it.
    Platform::StaticState::ResetAll();
    device.reset();
  }
  std::unique_ptr<Engine::RenderDevice> device;
  Engine::Camera* camera = nullptr;
};

BENCHMARK_DEFINE_F(BoardFixture, Frame)(benchmark::State& state) {
  for (auto _ : state) device->RenderFrame();
  // The scene does not change between frames, so the last frame's figures stand for the whole run.
  state.counters["triangles"] = device->LastStats().triangles;
  state.counters["drawCalls"] = device->LastStats().drawCalls;
}
BENCHMARK_REGISTER_F(BoardFixture, Frame)->Unit(benchmark::kMillisecond);

// Projection, shading, clipping, culling and sorting, without the rasteriser.
BENCHMARK_DEFINE_F(BoardFixture, PrepareOnly)(benchmark::State& state) {
  // One list serves all iterations, with Begin opening each pass, so the cost of constructing it
  // is not timed.
  Engine::DrawList list;
  Engine::RenderStats stats;
  for (auto _ : state) {
    list.Begin(camera->BuildView(), nullptr);
    for (Engine::Renderer* renderer : Engine::RenderWorld::Renderers()) renderer->Collect(list);
    // The null target leaves nothing to draw into; the gap between this time and the Frame
    // benchmark's is roughly the rasteriser's share.
    list.Submit(nullptr, stats);
  }
  state.counters["triangles"] = static_cast<double>(list.TriangleCount());
}
BENCHMARK_REGISTER_F(BoardFixture, PrepareOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
