// A pointer source fed by calls.
#include "Engine/UI/PointerFeed.h"

namespace Engine::UI {

// Keeps one sample per pointer id, which the calls here edit between reads and ReadPointers copies
// out. Press and release marks collect until a read reports and clears them, so a press and a
// release between two reads arrive together in one sample with down false.
void PointerFeed::Press(int pointerId, glm::vec2 position, PointerButton button) {
  PointerSample& sample = _pointers[pointerId];
  sample.pointerId = pointerId;
  sample.position = position;
  sample.button = button;
  if (!sample.down) sample.pressedThisFrame = true;
  sample.down = true;
}

void PointerFeed::MoveTo(int pointerId, glm::vec2 position) {
  auto it = _pointers.find(pointerId);
  if (it != _pointers.end()) it->second.position = position;
}

void PointerFeed::Release(int pointerId) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end() || !it->second.down) return;
  it->second.down = false;
  it->second.releasedThisFrame = true;
}

void PointerFeed::Hover(glm::vec2 position) {
  PointerSample& sample = _pointers[MOUSE];
  sample.pointerId = MOUSE;
  sample.position = position;
  sample.hovers = true;
}

void PointerFeed::Remove(int pointerId) {
  // Releasing first leaves a held pointer its release mark for the next read to report, after
  // which it is erased.
  Release(pointerId);
  auto it = _pointers.find(pointerId);
  if (it != _pointers.end()) it->second.hovers = false;
}

bool PointerFeed::IsDown(int pointerId) const {
  auto it = _pointers.find(pointerId);
  return it != _pointers.end() && it->second.down;
}

void PointerFeed::ReadPointers(std::vector<PointerSample>& out) {
  // The kept copy is replaced on each read, while the caller's list is only appended to.
  _lastRead.clear();
  for (auto it = _pointers.begin(); it != _pointers.end();) {
    PointerSample& sample = it->second;
    _lastRead.push_back(sample);
    out.push_back(sample);
    sample.pressedThisFrame = false;
    sample.releasedThisFrame = false;
    it = sample.down || sample.hovers ? std::next(it) : _pointers.erase(it);
  }
}

}  // namespace Engine::UI
