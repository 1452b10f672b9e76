// Paints the UI's draw list with the render device's screen painter: quads by their corners (turned
// ones too), sprite quads as the part of the sprite their coordinates pick, text lines in their boxes,
// and clips.
#pragma once

#include "Engine/UI/DrawList.h"

namespace Engine {
class ScreenPainter;
}  // namespace Engine

namespace Engine::UI {

class UiSpriteLibrary;

class UiPainter {
 public:
  void Paint(const DrawList& list, ScreenPainter& painter, const UiSpriteLibrary& sprites);

 private:
  void PaintQuad(const DrawQuad& quad, ScreenPainter& painter, const UiSpriteLibrary& sprites);
  void PaintText(const DrawText& text, ScreenPainter& painter);
};

}  // namespace Engine::UI
