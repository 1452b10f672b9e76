// The desktop window that stands in for the phone's screen, and its lifecycle events.
#pragma once

#include <functional>
#include <string>

struct SDL_Window;

namespace App {

class DesktopWindow {
 public:
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 1280;

  ~DesktopWindow();
  // Opens the window; false with a reason when there is no display.
  bool Open(std::string& error);
  // Handles pending events: pause on minimise or focus loss, resume on restore, quit on close.
  void PumpEvents(const std::function<void(bool)>& onPause, const std::function<void()>& onQuit);

 private:
  SDL_Window* _window = nullptr;
  bool _videoStarted = false;
};

}  // namespace App
