// Pointers from the engine's input: every touch (the mouse's primary button is touch 0) and the
// hovering mouse. A touch the UI takes is claimed, so the game's taps and gestures skip it; a touch
// someone else (a developer panel) claimed as it began is left alone for its whole life.
#pragma once

#include <set>

#include "Engine/UI/IPointerSource.h"

namespace Engine::UI {

class InputPointerSource final : public IPointerSource {
 public:
  void ReadPointers(std::vector<PointerSample>& out) override;
  void ClaimPointer(int pointerId) override;

 private:
  std::set<int> _foreign;
};

}  // namespace Engine::UI
