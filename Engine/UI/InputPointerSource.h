// Pointers from the engine's input: every touch (the mouse's primary button is touch 0) and the
// hovering mouse. A touch the UI takes is claimed, so the game's taps and gestures skip it.
#pragma once

#include "Engine/UI/IPointerSource.h"

namespace Engine::UI {

class InputPointerSource final : public IPointerSource {
 public:
  void ReadPointers(std::vector<PointerSample>& out) override;
  void ClaimPointer(int pointerId) override;
};

}  // namespace Engine::UI
