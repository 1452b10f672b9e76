// Display: the game's screen: a resizable portrait window (letterboxed to the logical size) or,
// headless, an offscreen surface of the same size. It reads the window system's events, passing
// input to Input and lifecycle changes to its events.
#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Input/SdlInputBridge.h"
#include "Engine/Render/RenderDevice.h"
#include "Engine/Render/Screen.h"

struct SDL_Window;
union SDL_Event;

namespace Engine {

struct DisplayOptions {
  bool headless = false;
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
  std::string title = "Tolpa";
};

class Display {
 public:
  // Null with a reason when the window or surface cannot be made; without a display (no window
  // system, or only SDL's drawing-nowhere drivers) a window fails and a headless run is the way.
  static std::unique_ptr<Display> Open(const DisplayOptions& options, std::string& error);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  RenderDevice& Device() { return *_device; }
  bool IsHeadless() const { return _window == nullptr; }
  // The window; null headless.
  SDL_Window* Window() const { return _window; }

  // Handles the window system's pending events (nothing to do headless).
  void PumpEvents();

  // True on minimise or focus loss, false on restore or focus regained; raised on changes only.
  Event<bool> pauseChanged;
  // The window was closed.
  Event<> quitRequested;
  // Every window-system event, before the game's input sees it; a handler that sets the flag keeps
  // an input event from the game (window and quit events are always handled).
  Event<const SDL_Event&, bool&> windowEvent;

 private:
  Display() = default;
  void SetPaused(bool paused);

  SDL_Window* _window = nullptr;
  bool _videoStarted = false;
  bool _paused = false;
  std::unique_ptr<RenderDevice> _device;
  SdlInputBridge _input;
};

}  // namespace Engine
