// Canvas: screen fitting, the overlay canvas and registration with the UI system.
#include "Engine/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Node.h"
#include "Engine/Core/Scene.h"
#include "Engine/UI/LayoutRebuilder.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiSystem.h"

namespace Engine::UI {

// Builds canvases on new nodes and keeps the outermost one of each tree sized to the screen. Awake
// registers the canvas with the UI system and fits it, and each setter that affects scaling fits
// it again. FitToScreen turns the screen size, less the bottom inset, into a scale on the node and
// a rect in canvas units. Nested canvases skip that step and leave their size to the parent.
Canvas* Canvas::Create(std::string name, int sortOrder) {
  Node* node = Node::Create(std::move(name));
  auto* canvas = node->AddComponent<Canvas>();
  canvas->SetSortOrder(sortOrder);
  return canvas;
}

// The reference lives in the UI system, not in a static here. When it yields no canvas, a new one
// is made and stored.
Canvas& Canvas::Overlay() {
  auto& slot = UiSystem::Get().OverlayCanvas();
  if (Canvas* existing = slot.Get()) return *existing;
  Canvas* canvas = Create("OverlayCanvas", OVERLAY_SORT_ORDER);
  SceneManager::DontDestroyOnLoad(canvas->GetNode());
  slot = Ref<Canvas>(canvas);
  return *canvas;
}

Canvas* Canvas::RootCanvasOf(const Node& node) {
  Canvas* root = nullptr;
  for (const Node* at = &node; at; at = at->Parent()) {
    // Overwritten on the way up, so the last canvas found, the outermost, wins.
    if (auto* canvas = at->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

// A 1080x2400 screen against 1080x1920 gives ratios 1 and 1.25: Expand takes 1, Shrink 1.25, and
// an even match about 1.118. Sizes of zero or less give 1, which keeps the division and the
// logarithms defined.
float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const glm::vec2 ratio = screen / reference;
  switch (mode) {
    case ScreenMatchMode::Expand: return std::min(ratio.x, ratio.y);
    case ScreenMatchMode::Shrink: return std::max(ratio.x, ratio.y);
    case ScreenMatchMode::MatchWidthOrHeight: {
      // Blended in log space, so halfway between x2 and x0.5 is x1.
      const float weighted = std::lerp(std::log2(ratio.x), std::log2(ratio.y), std::clamp(match, 0.0f, 1.0f));
      return std::exp2(weighted);
    }
  }
  return 1;
}

void Canvas::ForceUpdateCanvases() {
  auto& ui = UiSystem::Get();
  // Fitting comes first because it can change root sizes that the rebuilds depend on.
  ui.FitCanvases();
  LayoutRebuilder::RebuildPending();
}

void Canvas::Awake() {
  auto& ui = UiSystem::Get();
  _creationIndex = ui.NextCanvasIndex();
  // The rect must exist before FitToScreen, which returns early without one.
  RectTransform::Ensure(*GetNode());
  ui.RegisterCanvas(*this);
  ui.SyncScreen();
  FitToScreen();
}

void Canvas::OnDestroy() {
  if (UiSystem* ui = UiSystem::Find()) ui->UnregisterCanvas(*this);
}

RectTransform& Canvas::Rect() const { return RectTransform::Ensure(*GetNode()); }

void Canvas::SetReferenceResolution(glm::vec2 resolution) {
  _referenceResolution = resolution;
  FitToScreen();
}

void Canvas::SetMatchMode(ScreenMatchMode mode) {
  _matchMode = mode;
  FitToScreen();
}

void Canvas::SetMatchWidthOrHeight(float match) {
  _match = match;
  FitToScreen();
}

void Canvas::SetScaleWithScreenSize(bool value) {
  _scaleWithScreenSize = value;
  FitToScreen();
}

void Canvas::SetIgnoresScreenInsets(bool value) {
  _ignoresScreenInsets = value;
  FitToScreen();
}

void Canvas::FitToScreen() {
  RectTransform* rect = RectTransform::Of(*GetNode());
  if (!rect) return;
  // A canvas nested in another is laid out as a plain element of its parent.
  if (RootCanvasOf(*GetNode()) != this) return;
  const glm::vec2 screen = UiSystem::Get().ScreenSize();
  // The inset is capped at half the height, so the area keeps a positive height on a valid screen:
  // with 2000 pixels, an inset of 1500 counts as 1000.
  const float inset = _ignoresScreenInsets ? 0.0f : std::min(UiSystem::Get().BottomInset(), screen.y * 0.5f);
  const glm::vec2 area{screen.x, screen.y - inset};
  _scaleFactor = _scaleWithScreenSize ? ComputeScaleFactor(area, _referenceResolution, _matchMode, _match) : 1.0f;
  Node* node = GetNode();
  if (node->LocalScale() != glm::vec3(_scaleFactor)) node->SetLocalScale(glm::vec3(_scaleFactor));
  if (node->LocalRotation() != glm::quat(1, 0, 0, 0)) node->SetLocalRotation(glm::quat(1, 0, 0, 0));
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0.5f, 0.5f});
  // Dividing by the scale undoes the node's own scaling: an area of 2160x3840 at scale 2 becomes
  // 1080x1920 units.
  rect->SetSizeDelta(area / _scaleFactor);
  // The centre is in screen pixels and is not divided by the scale. With an inset of 100 on a
  // height of 2000 it lies at 100 + 950 = 1050.
  rect->SetAnchoredPosition({area.x * 0.5f, inset + area.y * 0.5f});
}

}  // namespace Engine::UI
