// DevOverlay: the developer tools' layer, started only in developer mode: Dear ImGui drawn over the
// game after every other overlay, with the registered panels and the in-game file dialog (which it
// installs as the program's file picker while it runs). Without it there is no ImGui context at all.
//
// Each frame it begins an ImGui frame right after Input's update, so code may use ImGui from then
// until the render phase, where the panels are drawn and the frame is rendered. The pointer comes
// from Input (scripted input reaches the overlay too), and so do the keys and typed text, one change a
// frame; touches that start while ImGui wants the pointer are claimed, and while a field is typed into
// or a dialog is open the game reads no keys. On a window the SDL backend also brings the clipboard and
// cursors; headless, the frame is sized to the offscreen surface so panels show up in screenshots.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/DevOverlay/DevPanelHandle.h"
#include "Engine/Input/KeyCode.h"

struct ImFont;
struct ImGuiContext;
struct ImGuiIO;

namespace Engine {

class Display;
class RenderDevice;

class DevOverlay {
 public:
  // Panel sizes and the font are made for this window size and scaled with the window.
  static constexpr float REFERENCE_WIDTH = 720.0f;
  static constexpr float REFERENCE_HEIGHT = 1280.0f;
  static constexpr float FONT_PIXELS = 20.0f;
  static constexpr const char* FONT_FILE = "DejaVuSans.ttf";
  static constexpr const char* BOLD_FONT_FILE = "DejaVuSans-Bold.ttf";
  // The overlay's own panel, listing the others with show and hide switches.
  static constexpr const char* PANEL_LIST = "Developer";
  static constexpr KeyCode PANEL_LIST_KEY = KeyCode::F1;

  // Null with the reason when ImGui cannot start on the display (or an overlay runs already).
  // The overlay must go before the display does.
  static std::unique_ptr<DevOverlay> Start(Display& display, std::string& error);
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // The running overlay; null when none.
  static DevOverlay* Current();
  // True while ImGui takes the pointer (over one of its windows, or while a dialog is open); false without an overlay.
  static bool WantsPointer();
  static bool WantsKeyboard();

  // The bold face of the overlay's font (for ImGui::PushFont); null without an overlay or a bold font file.
  static ImFont* BoldFont();

  // The font's size in pixels as drawn now.
  float FontPixels() const;
  bool HasWindowBackend() const { return _platformBackend; }

 private:
  explicit DevOverlay(Display& display);
  bool Init(std::string& error);
  void LoadFont(float pixels);
  float ScaleFor(float width, float height) const;
  void BeginFrame();
  void FeedPointer(ImGuiIO& io);
  static void MapKeys(ImGuiIO& io);
  static void FeedKeys(ImGuiIO& io);
  void Paint();
  void DrawPanels();
  void DrawPanelList();
  void DrawFilePicker();
  void CloseFrame();

  Display& _display;
  RenderDevice& _device;
  ImGuiContext* _context = nullptr;
  bool _platformBackend = false;
  bool _rendererBackend = false;
  bool _frameOpen = false;
  float _atlasScale = 1.0f;
  ImFont* _boldFont = nullptr;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  ScopedConnection _paint;
  ScopedConnection _events;
  DevPanelHandle _panelList;
};

}  // namespace Engine
