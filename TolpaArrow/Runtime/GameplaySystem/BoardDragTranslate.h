// BoardDragTranslate: the board's drag: the engine's drag component with its own per-frame step, which
// leaves out presses that began on the interface, so a press on a button never drags the board.
#pragma once

#include "Engine/Input/DragTranslate.h"

namespace TolpaArrow {

class BoardDragTranslate : public Engine::DragTranslate {
 protected:
  void Update() override;
};

}  // namespace TolpaArrow
