// A pointer source fed by calls (tests, input scripts): press, move and release pointers between frames.
#pragma once

#include <map>
#include <vector>

#include "Engine/UI/IPointerSource.h"

namespace Engine::UI {

class PointerFeed final : public IPointerSource {
 public:
  static constexpr int MOUSE = 0;

  void Press(int pointerId, glm::vec2 windowPosition, PointerButton button = PointerButton::Left);
  void MoveTo(int pointerId, glm::vec2 windowPosition);
  void Release(int pointerId);
  // The mouse without a button held; it stays present until Remove.
  void Hover(glm::vec2 windowPosition);
  void Remove(int pointerId);
  bool IsDown(int pointerId) const;

  void ReadPointers(std::vector<PointerSample>& out) override;
  // What the last read reported, for other readers of the same frame.
  const std::vector<PointerSample>& LastRead() const { return _lastRead; }

 private:
  std::map<int, PointerSample> _pointers;
  std::vector<PointerSample> _lastRead;
};

}  // namespace Engine::UI
