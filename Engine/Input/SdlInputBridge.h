// SdlInputBridge: turns SDL's input events into Input's queued events (positions flipped to the
// lower-left origin, SDL's fingers numbered from 1, keys mapped to KeyCode).
#pragma once

#include <cstdint>
#include <map>

union SDL_Event;

namespace Engine {

class SdlInputBridge {
 public:
  // Feeds one event; false when it is not an input event. Mouse positions are in the renderer's
  // logical pixels (SDL scales them), finger positions are normalised to the logical screen.
  bool Feed(const SDL_Event& event, int screenWidth, int screenHeight);

 private:
  int FingerId(std::int64_t sdlFinger, bool create);
  std::map<std::int64_t, int> _fingers;
};

}  // namespace Engine
