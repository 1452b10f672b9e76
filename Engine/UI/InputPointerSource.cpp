// Pointers from Engine::Input.
#include "Engine/UI/InputPointerSource.h"

#include "Engine/Input/Input.h"

namespace Engine::UI {

// Turns the frame's touches into pointer samples, leaving out those claimed by others, and adds a
// hovering mouse when no touch stands for it.
void InputPointerSource::ReadPointers(std::vector<PointerSample>& out) {
  bool mouseSeen = false;
  for (const Touch& touch : Input::Touches()) {
    // Only a claim present as the touch begins counts, so one the UI makes later through
    // ClaimPointer does not cut off its own pointer.
    if (touch.phase == TouchPhase::Began && touch.claimed) _foreign.insert(touch.fingerId);
    if (_foreign.count(touch.fingerId)) {
      if (!touch.IsActive()) _foreign.erase(touch.fingerId);
      // A skipped mouse touch still counts as seen, or the mouse would come back below as a
      // hovering pointer.
      if (touch.fingerId == Input::MOUSE_TOUCH_ID) mouseSeen = true;
      continue;
    }
    PointerSample sample;
    sample.pointerId = touch.fingerId;
    sample.position = touch.position;
    sample.down = touch.IsActive();
    sample.pressedThisFrame = touch.phase == TouchPhase::Began;
    sample.releasedThisFrame = !touch.IsActive();
    sample.cancelled = touch.phase == TouchPhase::Cancelled;
    // The mouse stays after its button comes up.
    sample.hovers = touch.fingerId == Input::MOUSE_TOUCH_ID;
    mouseSeen = mouseSeen || sample.hovers;
    out.push_back(sample);
  }
  if (!mouseSeen) {
    PointerSample mouse;
    mouse.pointerId = Input::MOUSE_TOUCH_ID;
    mouse.position = Input::MousePosition();
    mouse.hovers = true;
    out.push_back(mouse);
  }
}

void InputPointerSource::ClaimPointer(int pointerId) { Input::ClaimTouch(pointerId); }

}  // namespace Engine::UI
