// Logical screen size, reset to the portrait default with the rest of the static state.
#include "Engine/Render/Screen.h"

#include <algorithm>

#include "Platform/StaticState.h"

namespace Engine {
namespace {

struct ScreenState {
  int width = Screen::DEFAULT_WIDTH;
  int height = Screen::DEFAULT_HEIGHT;
  float pixelScale = 1;
};

ScreenState& State() {
  static ScreenState state;
  static Platform::StaticStateRegistration registration("Engine.Screen", [] { state = ScreenState{}; });
  return state;
}

}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::PixelScale() { return State().pixelScale; }

void Screen::SetSize(int width, int height, float pixelScale) {
  auto& state = State();
  state.width = std::max(1, width);
  state.height = std::max(1, height);
  state.pixelScale = pixelScale > 0 ? pixelScale : 1;
}

}  // namespace Engine
