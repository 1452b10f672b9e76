// The UI toolkit per frame: a canvas of 300 elements laid out, turned into a draw list, hit-tested, and
// drawn by the render device into the 720 x 1280 offscreen surface.
#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Core/Runtime.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/IUiRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/PointerFeed.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiOverlay.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiSystem.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace {

using namespace Engine::UI;
using Engine::TextAnchor;

constexpr int ROWS = 30;  // each row: its panel and 9 elements, 300 in all

// The scene's handles, plus the pointer feed that the event system refers to by address. The
// object must therefore outlive the UI's use of it: the benchmarks reset the static state before
// it goes out of scope.
struct TestCanvas {
  Canvas* canvas = nullptr;
  RectTransform* column = nullptr;
  PointerFeed feed;
};

// The square covers 4 to 60 of the 64-unit image, and its corner radius of 12 ends the curve at
// 16. That is why a border of 16 keeps the rounded corners whole when the panel is sliced.
std::shared_ptr<Engine::Sprite> Square(const char* name, const char* fill) {
  return Engine::Sprite::FromSvgText(name, std::string("<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64'>"
                                                       "<rect x='4' y='4' width='56' height='56' rx='12' fill='") +
                                               fill + "'/></svg>");
}

// A column of rows, each a panel holding a button, a label, a filled bar and icons.
void Build(TestCanvas& scene) {
  // The reset comes first, because the sprites, pointer source and canvas set up below would
  // otherwise be lost with the old state.
  Platform::StaticState::ResetAll();
  auto& ui = UiSystem::Get();
  // The same size as the offscreen surface in the device benchmark; keep the two equal so that the
  // layout fits what is drawn.
  Engine::Screen::SetSize(720, 1280);
  ui.Sprites().Register("panel", Square("panel", "#dde3ee"));
  ui.Sprites().SetBorder("panel", {16, 16, 16, 16});
  ui.Sprites().Register("icon", Square("icon", "#f0b020"));
  ui.Events().SetPointerSource(&scene.feed);
  scene.canvas = Canvas::Create("Canvas");
  scene.column = RectTransform::Create("Column", scene.canvas->GetNode());
  scene.column->FillParent();
  auto* column = scene.column->GetNode()->AddComponent<VerticalLayoutGroup>();
  // Thirty rows of 60 with 29 gaps of 4 come to a height of 1916.
  column->SetSpacing(4);
  column->SetChildControlSize(true, false);
  for (int row = 0; row < ROWS; ++row) {
    RectTransform* panel = RectTransform::Create("Row " + std::to_string(row), scene.column->GetNode());
    panel->SetSizeDelta({1080, 60});
    auto* background = panel->GetNode()->AddComponent<Image>();
    background->SetSprite("panel");
    background->SetType(ImageType::Sliced);
    auto* rowLayout = panel->GetNode()->AddComponent<HorizontalLayoutGroup>();
    rowLayout->SetPadding({8, 8, 4, 4});
    // Eight elements of 80 and one of 300 make 940; eight gaps of 6 bring that to 988 before
    // padding, within the panel's 1080.
    rowLayout->SetSpacing(6);
    rowLayout->SetChildAlignment(TextAnchor::MiddleLeft);
    for (int i = 0; i < 9; ++i) {
      RectTransform* element = RectTransform::Create("Element", panel->GetNode());
      element->SetSizeDelta({i == 1 ? 300.0f : 80.0f, 52});
      switch (i) {
        case 0: element->GetNode()->AddComponent<Image>()->SetSprite("icon"); element->GetNode()->AddComponent<Button>(); break;
        case 1: {
          auto* text = element->GetNode()->AddComponent<Text>();
          text->SetFontSize(32);
          // The row number makes each label's text different, from "Level 1 of the path" to "Level
          // 30 of the path".
          text->SetText("Level " + std::to_string(row + 1) + " of the path");
          break;
        }
        case 2: {
          auto* bar = element->GetNode()->AddComponent<Image>();
          bar->SetType(ImageType::Filled);
          // The fill runs from 0.25 in the first row to 0.83 in the last, so no bar is ever empty
          // or full.
          bar->SetFillAmount(0.25f + 0.02f * static_cast<float>(row));
          break;
        }
        // Elements 3 to 8, six plain icons in each row.
        default: element->GetNode()->AddComponent<Image>()->SetSprite("icon"); break;
      }
    }
  }
  // Layout is settled here, outside the timing. BM_DrawList relies on it, as it never rebuilds the
  // layout itself.
  LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.column);
}

void BM_LayoutAndDrawList(benchmark::State& state) {
  TestCanvas scene;
  Build(scene);
  std::size_t commands = 0;
  for (auto _ : state) {
    // Forced because nothing changes between iterations, so no element would ask for a new layout
    // by itself.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.column);
    commands = UiSystem::Get().BuildDrawList().Commands().size();
    benchmark::DoNotOptimize(commands);
  }
  state.counters["commands"] = static_cast<double>(commands);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_LayoutAndDrawList)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
  TestCanvas scene;
  Build(scene);
  // Layout alone; together with BM_DrawList it shows how the time of BM_LayoutAndDrawList divides.
  for (auto _ : state) LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.column);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_DrawList(benchmark::State& state) {
  TestCanvas scene;
  Build(scene);
  for (auto _ : state) benchmark::DoNotOptimize(UiSystem::Get().BuildDrawList().Commands().size());
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_DrawList)->Unit(benchmark::kMicrosecond);

// A whole engine frame with the canvas: a hovering mouse hit-tested, the layout step (nothing dirty)
// and the draw list handed to a renderer.
class CountingRenderer : public IUiRenderer {
 public:
  // Keeps just the size of the latest list and draws nothing, so the frame benchmark carries no
  // pixel work. The count is overwritten, not summed, and so describes one frame.
  void DrawUi(const DrawList& list) override { commands = list.Commands().size(); }
  std::size_t commands = 0;
};

void BM_EngineFrameWithCanvas(benchmark::State& state) {
  TestCanvas scene;
  Build(scene);
  CountingRenderer renderer;
  // The UI system gets the address of a local, so the reset at the end must run before this
  // function returns.
  UiSystem::Get().SetRenderer(&renderer);
  auto& runtime = Engine::Runtime::Get();
  float y = 0;
  for (auto _ : state) {
    // The pointer moves down 7 points a frame, from 0 to 1204, then jumps back to 0: a cycle of
    // 173 frames that stays within the 1280-point height and passes over different rows.
    y = y > 1200 ? 0 : y + 7;
    scene.feed.Hover({300, y});  // screen points
    runtime.Frame(1.0 / 60);
  }
  state.counters["commands"] = static_cast<double>(renderer.commands);
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_EngineFrameWithCanvas)->Unit(benchmark::kMicrosecond);

// The same frame drawn by the render device: cameras (none here), then the canvas as its overlay.
void BM_OffscreenDeviceFrameWithCanvas(benchmark::State& state) {
  TestCanvas scene;
  Build(scene);
  std::string error;
  auto device = Engine::RenderDevice::Offscreen(720, 1280, error);
  // A null device means the surface could not be made; the benchmark is then reported as skipped
  // with the reason in error.
  if (!device) {
    state.SkipWithError(error.c_str());
    return;
  }
  // Attached before the first frame, since the device draws the canvas only as its overlay.
  UiOverlay::Attach(*device);
  for (auto _ : state) {
    // The device is driven directly, without Runtime::Frame, so the layout step is run by hand and
    // its full cost is part of the time.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*scene.column);
    device->RenderFrame();
  }
  // Reset while the device, the scene and its feed are all still alive; they are destroyed on
  // return.
  Platform::StaticState::ResetAll();
}
BENCHMARK(BM_OffscreenDeviceFrameWithCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  Platform::Log::SetStderrEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
