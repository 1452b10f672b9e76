// A consumer of the UI's draw list, handed it at the frame's render step (the render device draws the
// UI through UiOverlay instead, inside its own frame).
#pragma once

#include "Engine/UI/DrawList.h"

namespace Engine::UI {

class IUiRenderer {
 public:
  virtual ~IUiRenderer() = default;
  virtual void DrawUi(const DrawList& list) = 0;
};

}  // namespace Engine::UI
