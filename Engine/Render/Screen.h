// Screen: the size of the game's logical screen in pixels. Screen points everywhere in the engine
// are in these pixels with the origin at the lower-left corner and y up.
#pragma once

namespace Engine {

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 720;
  static constexpr int DEFAULT_HEIGHT = 1280;

  static int Width();
  static int Height();
  // Output pixels per logical pixel (above 1 on a window larger than the logical screen).
  static float PixelScale();
  // Set by the render device that draws the game.
  static void SetSize(int width, int height, float pixelScale = 1);
};

}  // namespace Engine
