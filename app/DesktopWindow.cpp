// Desktop window.
#include "app/DesktopWindow.h"

#include <SDL.h>

namespace App {

// Owns one SDL window and turns its events into pause and quit callbacks. Open starts the video
// subsystem, refuses drivers without a real display, then creates the window; PumpEvents empties
// the event queue. The destructor undoes only the steps that succeeded, window first, so a failed
// Open leaves the caller nothing to release.
DesktopWindow::~DesktopWindow() {
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool DesktopWindow::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  _videoStarted = true;
  // SDL falls back to drivers that draw nowhere; a player's window needs a real display.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy") {
    error = "no window system found (video driver '" + driver + "')";
    return false;
  }
  _window = SDL_CreateWindow("Tolpa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WIDTH, HEIGHT,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!_window) {
    error = SDL_GetError();
    return false;
  }
  return true;
}

void DesktopWindow::PumpEvents(const std::function<void(bool)>& onPause, const std::function<void()>& onQuit) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) {
      onQuit();
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        // Minimising can also take the focus away, so onPause may get the same value twice in a
        // row.
        case SDL_WINDOWEVENT_FOCUS_LOST: onPause(true); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: onPause(false); break;
        case SDL_WINDOWEVENT_CLOSE: onQuit(); break;
        default: break;
      }
    }
  }
}

}  // namespace App
