// The UI system: canvas walk, draw list and the frame hooks.
#include "Engine/UI/UiSystem.h"

#include <algorithm>

#include "Engine/Core/Node.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Screen.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/IUiRenderer.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectClip.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Log.h"
#include "Platform/StaticState.h"

namespace Engine::UI {
namespace {

// Owns the single UI system and drives it from the runtime's input, layout and render phases. Each
// phase hook looks the system up again and does nothing when it is gone. For drawing, the root
// canvases are sorted and walked depth first into a flat list of graphics with inherited alpha,
// flags and clip, from which BuildDrawList fills the draw list. The screen size is compared with
// the last fitted one before input, layout and each walk, so canvases are refitted before their
// rects are used.
std::unique_ptr<UiSystem>& Slot() {
  static std::unique_ptr<UiSystem> system;
  return system;
}

// Alive while the frame hooks of the current runtime are; they go when that runtime goes.
std::weak_ptr<int>& HookToken() {
  static std::weak_ptr<int> token;
  return token;
}

// Passed by value down the tree, so what a node changes reaches its descendants but not its
// siblings. The clip is an index into the walk's clips, -1 for none.
struct WalkState {
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  int clip = -1;
};

// UI components live on nodes with rects; a node without one passes its children through.
void Walk(const Node& node, WalkState state, GraphicWalk& out) {
  if (!node.ActiveInHierarchy()) return;
  if (const RectTransform* rect = RectTransform::Of(node)) {
    const auto& parts = rect->GetParts();
    for (const CanvasGroup* group : parts.canvasGroups) {
      if (!group->Enabled()) continue;
      const bool reset = group->IgnoreParentGroups();
      // A parent alpha of 0.5 and a group alpha of 0.5 give 0.25, or 0.5 when the group ignores
      // its parents.
      state.alpha = (reset ? 1.0f : state.alpha) * group->Alpha();
      state.blocksRaycasts = (reset || state.blocksRaycasts) && group->BlocksRaycasts();
      state.interactable = (reset || state.interactable) && group->Interactable();
    }
    for (const RectClip* clip : parts.clips) {
      if (!clip->Enabled()) continue;
      Rect bounds = rect->WorldBounds();
      // Clips are stored already intersected with the enclosing one, so an entry needs just one
      // index.
      if (state.clip >= 0) bounds = Intersect(bounds, out.clips[static_cast<std::size_t>(state.clip)]);
      out.clips.push_back(bounds);
      state.clip = static_cast<int>(out.clips.size()) - 1;
    }
    for (Graphic* graphic : parts.graphics) {
      if (graphic->Enabled()) out.entries.push_back({graphic, state.alpha, state.blocksRaycasts, state.interactable, state.clip});
    }
  }
  // Children come after their parent's graphics and in child order, so they are drawn over it and
  // later siblings over earlier ones.
  for (std::size_t i = 0; i < node.ChildCount(); ++i) Walk(*node.Child(i), state, out);
}

}  // namespace

UiSystem& UiSystem::Get() {
  auto& slot = Slot();
  if (!slot) {
    // Right after the world, whose components still reach the system while they are destroyed.
    static Platform::StaticStateRegistration registration("Engine.UI.UiSystem", [] { Slot().reset(); },
                                                          Platform::StaticState::WORLD_PHASE + 1);
    slot.reset(new UiSystem());
  }
  // Checked on every call, because the system can outlive the runtime that held its hooks.
  EnsureHooks();
  return *slot;
}

UiSystem* UiSystem::Find() { return Slot().get(); }

UiSystem::UiSystem() : _events(std::make_unique<EventSystem>()) {}
// Defined here, where EventSystem is a complete type that unique_ptr can delete.
UiSystem::~UiSystem() = default;

void UiSystem::EnsureHooks() {
  if (!HookToken().expired()) return;
  // Only the hooks keep this token alive once the function returns. When the runtime drops them it
  // expires, and the next Get adds hooks to the new runtime.
  auto token = std::make_shared<int>(0);
  auto& runtime = Runtime::Get();
  // Input's own step must come first at the input phase, so pointers are read after this frame's events.
  Input::TouchCount();
  runtime.AddFrameHook(FramePhase::Input, [token] {
    if (UiSystem* ui = Find()) ui->OnInput();
  });
  runtime.AddFrameHook(FramePhase::Layout, [token] {
    if (UiSystem* ui = Find()) ui->OnLayout();
  });
  runtime.AddFrameHook(FramePhase::Render, [token] {
    if (UiSystem* ui = Find()) ui->OnRender();
  });
  HookToken() = token;
}

void UiSystem::OnInput() {
  SyncScreen();
  _events->Process();
}

void UiSystem::OnLayout() {
  SyncScreen();
  LayoutRebuilder::RebuildPending();
}

void UiSystem::OnRender() {
  // Without a renderer the list is not built here; UiOverlay asks for it by itself.
  if (_renderer) _renderer->DrawUi(BuildDrawList());
}

glm::vec2 UiSystem::ScreenSize() { return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}; }

void UiSystem::SetBottomInset(float pixels) {
  const float inset = std::max(0.0f, pixels);
  if (inset == _bottomInset) return;
  _bottomInset = inset;
  FitCanvases();
}

void UiSystem::SyncScreen() {
  if (ScreenSize() != _fittedSize) FitCanvases();
}

void UiSystem::FitCanvases() {
  _fittedSize = ScreenSize();
  for (Canvas* canvas : Canvases()) canvas->FitToScreen();
}

void UiSystem::RegisterCanvas(Canvas& canvas) { _canvases.emplace_back(&canvas); }

void UiSystem::UnregisterCanvas(Canvas& canvas) {
  // Also sweeps out references whose canvas is already gone.
  std::erase_if(_canvases, [&](const Ref<Canvas>& each) { return each.Is(&canvas) || !each; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& ref : _canvases) {
    Canvas* canvas = ref.Get();
    // Nested canvases are left out, since the walk from their root reaches them.
    if (canvas && Canvas::RootCanvasOf(*canvas->GetNode()) == canvas) out.push_back(canvas);
  }
  std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    if (a->SortOrder() != b->SortOrder()) return a->SortOrder() < b->SortOrder();
    // The creation index settles equal sort orders, which std::sort alone would leave in no fixed
    // order.
    return a->CreationIndex() < b->CreationIndex();
  });
  return out;
}

void UiSystem::WalkGraphics(GraphicWalk& out) {
  SyncScreen();
  out.entries.clear();
  out.clips.clear();
  for (Canvas* canvas : Canvases()) {
    if (canvas->IsActiveAndEnabled()) Walk(*canvas->GetNode(), WalkState{}, out);
  }
}

const DrawList& UiSystem::BuildDrawList() {
  WalkGraphics(_walk);
  _drawList.Clear();
  // Maps each walk clip to its index in the draw list, -1 until a visible graphic needs it.
  // Graphics under one clip then share one entry, and unused clips are not added.
  std::vector<int> clipIndex(_walk.clips.size(), -1);
  for (const GraphicEntry& entry : _walk.entries) {
    DrawContext context;
    context.alpha = entry.alpha;
    context.screenHeight = _fittedSize.y;
    if (entry.alpha <= 0 || entry.graphic->DrawColor(entry.alpha).a <= 0) continue;
    if (entry.clip >= 0) {
      const Rect& clip = _walk.clips[static_cast<std::size_t>(entry.clip)];
      // Whatever lies wholly outside its clip is not drawn at all.
      const RectTransform* rect = entry.graphic->GetRectTransform();
      if (IsEmpty(clip) || (rect && !Overlaps(rect->WorldBounds(), clip))) continue;
      int& index = clipIndex[static_cast<std::size_t>(entry.clip)];
      if (index < 0) index = _drawList.AddClip(UiToWindow(clip, _fittedSize.y));
      context.clip = index;
    }
    // A graphic that throws is logged and the rest are still drawn.
    try {
      entry.graphic->Populate(_drawList, context);
    } catch (const std::exception& e) {
      Platform::Log::Exception(e.what(), entry.graphic->Name());
    }
  }
  return _drawList;
}

}  // namespace Engine::UI
