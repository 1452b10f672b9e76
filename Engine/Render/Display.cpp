// The window or offscreen surface, and the window system's events.
#include "Engine/Render/Display.h"

#include <algorithm>

#include <SDL.h>

#include "Engine/Input/Input.h"

namespace Engine {

// Opens the drawing surface, tears it down, and turns window-system events into game input, pause
// changes and quit requests. Open fills in the Display step by step; when a step fails it returns
// null, and the destructor releases what was set up so far. PumpEvents drains SDL's queue,
// offering each event to windowEvent first, and passes what is neither a quit nor a window event
// to the input bridge unless a handler consumed it.
std::unique_ptr<Display> Display::Open(const DisplayOptions& options, std::string& error) {
  std::unique_ptr<Display> display(new Display());
  if (options.headless) {
    display->_device = RenderDevice::Offscreen(options.width, options.height, error);
    return display->_device ? std::move(display) : nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Set as soon as the subsystem starts, so that each later failure also shuts it down.
  display->_videoStarted = true;
  // These drivers open no window a player could see.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    error = "only SDL's '" + driver + "' video driver is available";
    return nullptr;
  }
  display->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!display->_window) {
    error = SDL_GetError();
    return nullptr;
  }
  display->_device = RenderDevice::ForWindow(display->_window, options.width, options.height, error);
  return display->_device ? std::move(display) : nullptr;
}

Display::~Display() {
  // The device was made for the window, so it goes first; left to member destruction, it would
  // outlive the window.
  _device.reset();
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Display::SetPaused(bool paused) {
  // Minimising can bring both a minimise and a focus-loss event; the second changes nothing.
  if (_paused == paused) return;
  _paused = paused;
  // Input is cancelled before the pauseChanged handlers run.
  if (paused) Input::InjectCancelAll();
  pauseChanged.InvokeSafe(paused);
}

void Display::PumpEvents() {
  if (!_window) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    bool consumed = false;
    windowEvent.InvokeSafe(event, consumed);
    if (event.type == SDL_QUIT) {
      quitRequested.InvokeSafe();
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: SetPaused(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPaused(false); break;
        // SDL also sends SDL_QUIT when its last window closes, so quitRequested handlers should
        // expect to be called twice.
        case SDL_WINDOWEVENT_CLOSE: quitRequested.InvokeSafe(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(SDL_GetRenderer(_window), &w, &h);
          // The tighter axis decides, as the picture is letterboxed: a 1080x960 output for a
          // 540x960 device gives min(2, 1) = 1. Screen keeps the logical size, and the scale
          // passed on doesn't drop below 1.
          const float scale = std::min(static_cast<float>(w) / _device->Width(), static_cast<float>(h) / _device->Height());
          Screen::SetSize(_device->Width(), _device->Height(), std::max(1.0f, scale));
          break;
        }
        default: break;
      }
    } else if (!consumed) {
      _input.Feed(event, _device->Width(), _device->Height());
    }
  }
}

}  // namespace Engine
