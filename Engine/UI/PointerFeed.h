// A pointer source fed by calls (tests, input scripts): press, move and release pointers between frames.
#pragma once

#include <map>
#include <vector>

#include "Engine/UI/IPointerSource.h"

namespace Engine::UI {

class PointerFeed final : public IPointerSource {
 public:
  static constexpr int MOUSE = 0;

  // Positions in screen pixels, origin bottom-left.
  void Press(int pointerId, glm::vec2 position, PointerButton button = PointerButton::Left);
  void MoveTo(int pointerId, glm::vec2 position);
  void Release(int pointerId);
  // The mouse without a button held; it stays present until Remove.
  void Hover(glm::vec2 position);
  void Remove(int pointerId);
  bool IsDown(int pointerId) const;

  void ReadPointers(std::vector<PointerSample>& out) override;
  // What the last read reported, for other readers of the same frame.
  const std::vector<PointerSample>& LastRead() const { return _lastRead; }
  void ClaimPointer(int pointerId) override { _claimed.push_back(pointerId); }
  // Every pointer the UI claimed, in order.
  const std::vector<int>& Claimed() const { return _claimed; }

 private:
  std::map<int, PointerSample> _pointers;
  std::vector<PointerSample> _lastRead;
  std::vector<int> _claimed;
};

}  // namespace Engine::UI
