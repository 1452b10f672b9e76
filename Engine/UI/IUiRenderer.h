// Where the UI's draw list goes each frame: the renderer draws it over the world.
#pragma once

#include "Engine/UI/DrawList.h"

namespace Engine::UI {

class IUiRenderer {
 public:
  virtual ~IUiRenderer() = default;
  virtual void DrawUi(const DrawList& list) = 0;
};

}  // namespace Engine::UI
