// The UI's shared state: canvases, text and sprite services, the event system, and the frame hooks
// that run pointer input (Input), deferred layout (Layout) and drawing (Render). The screen is the
// engine's logical screen (Engine::Screen); canvases refit when its size changes.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Core/Ref.h"
#include "Engine/UI/DrawList.h"
#include "Engine/UI/FontTextMeasurer.h"
#include "Engine/UI/RectOps.h"
#include "Engine/UI/UiSpriteLibrary.h"

namespace Engine::UI {

class Canvas;
class EventSystem;
class Graphic;
class ISpriteMetrics;
class ITextMeasurer;
class IUiRenderer;
class LayoutGroup;
class RectTransform;

// One drawn graphic as found by the canvas walk, in draw order.
struct GraphicEntry {
  Graphic* graphic = nullptr;
  float alpha = 1;            // canvas groups' product
  bool blocksRaycasts = true;  // canvas groups' product
  bool interactable = true;    // canvas groups' product
  int clip = -1;              // index into GraphicWalk::clips
};

struct GraphicWalk {
  std::vector<GraphicEntry> entries;
  std::vector<Rect> clips;  // UI space
};

class UiSystem {
 public:
  // Made on first use; reset with the rest of the static state, right after the world.
  static UiSystem& Get();
  static UiSystem* Find();
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The logical screen in pixels.
  static glm::vec2 ScreenSize();
  // Screen pixels at the bottom that something drawn over the UI keeps (an ad banner): canvases fit
  // into the screen above them, unless they ignore insets. Setting a new value refits the canvases.
  float BottomInset() const { return _bottomInset; }
  void SetBottomInset(float pixels);
  // Refits the canvases when the screen's size changed since they were last fitted.
  void SyncScreen();

  // Borrowed services; null restores the engine's own: the font library's text sizes, the sprite
  // library, and no renderer besides the render device's overlay (see UiOverlay).
  const ITextMeasurer& TextMeasurer() const { return _textMeasurer ? *_textMeasurer : _fontMeasurer; }
  void SetTextMeasurer(const ITextMeasurer* measurer) { _textMeasurer = measurer; }
  const ISpriteMetrics* SpriteMetricsSource() const { return _spriteMetrics ? _spriteMetrics : &_sprites; }
  void SetSpriteMetrics(const ISpriteMetrics* metrics) { _spriteMetrics = metrics; }
  // The sprites the UI draws by name, and their nine-slice borders.
  UiSpriteLibrary& Sprites() { return _sprites; }
  IUiRenderer* Renderer() const { return _renderer; }
  void SetRenderer(IUiRenderer* renderer) { _renderer = renderer; }

  EventSystem& Events() { return *_events; }

  // Root canvases that are alive, in draw order.
  std::vector<Canvas*> Canvases() const;
  // Every enabled graphic of the active root canvases in draw order, with the groups and clips over it.
  void WalkGraphics(GraphicWalk& out);
  // The draw list of every canvas as it is now (also what the Render hook hands to the renderer).
  const DrawList& BuildDrawList();
  const DrawList& LastDrawList() const { return _drawList; }
  void FitCanvases();

  // Bookkeeping of the components.
  void RegisterCanvas(Canvas& canvas);
  void UnregisterCanvas(Canvas& canvas);
  unsigned long long NextCanvasIndex() { return ++_canvasCounter; }
  Ref<Canvas>& OverlayCanvas() { return _overlay; }
  std::vector<Ref<RectTransform>>& PendingLayouts() { return _pendingLayouts; }
  std::vector<Ref<LayoutGroup>>& LayoutGroups() { return _layoutGroups; }

 private:
  UiSystem();
  static void EnsureHooks();
  void OnInput();
  void OnLayout();
  void OnRender();

  glm::vec2 _fittedSize{0};
  float _bottomInset = 0;
  FontTextMeasurer _fontMeasurer;
  UiSpriteLibrary _sprites;
  const ITextMeasurer* _textMeasurer = nullptr;
  const ISpriteMetrics* _spriteMetrics = nullptr;
  IUiRenderer* _renderer = nullptr;
  std::unique_ptr<EventSystem> _events;
  std::vector<Ref<Canvas>> _canvases;
  unsigned long long _canvasCounter = 0;
  Ref<Canvas> _overlay;
  std::vector<Ref<RectTransform>> _pendingLayouts;
  std::vector<Ref<LayoutGroup>> _layoutGroups;
  DrawList _drawList;
  GraphicWalk _walk;
};

}  // namespace Engine::UI
