// The editor board's pointer events from the engine's input.
#include "TolpaArrow/Runtime/LevelEditorSystem/EditorPointerTrigger.h"

#include "Engine/DevOverlay/DevOverlay.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/EventSystem.h"

namespace TolpaArrow {
namespace {

using Engine::Input;
using Engine::UI::PointerButton;

// The primary button is touch 0, so its press counts as taken like a touch; the others by where the pointer is.
bool PressTakenAbove(int button) {
  if (Engine::DevOverlay::WantsPointer()) return true;
  if (button == 0) {
    return Input::IsTouchClaimed(Input::MOUSE_TOUCH_ID) || Engine::UI::EventSystem::PointerConsumed(Input::MOUSE_TOUCH_ID);
  }
  // Buttons other than the primary have no touch of their own that could be claimed, so the
  // pointer's position decides.
  return Engine::UI::EventSystem::IsPointerOverUi(Input::MOUSE_TOUCH_ID);
}

}  // namespace

void EditorPointerTrigger::Update() {
  for (int button = 0; button < static_cast<int>(_mouse.size()); ++button) TrackMouse(button);
  TrackFinger();
}

// Held presses are forgotten without a pointerUp, so one still down when the component is enabled
// again raises nothing until a new press.
void EditorPointerTrigger::OnDisable() {
  for (auto& press : _mouse) press.reset();
  _finger.reset();
}

// The delta is measured from press.last, so callers raise first and update last afterwards: from
// (10, 10) to (13, 14) it is (3, 4). The event data is a local, valid for listeners only during
// the call.
void EditorPointerTrigger::Raise(Engine::Event<const Engine::UI::PointerEventData*>& event, int button,
                                 const Press& press, glm::vec2 at) {
  Engine::UI::PointerEventData data;
  data.pointerId = press.pointerId;
  data.position = at;
  data.delta = at - press.last;
  data.pressPosition = press.start;
  data.button = static_cast<PointerButton>(button);
  event.InvokeSafe(&data);
}

// A press is stored only when its start was accepted. Without one, movement and release are
// ignored, which keeps a press taken by the interface silent to its end.
void EditorPointerTrigger::TrackMouse(int button) {
  auto& press = _mouse[static_cast<std::size_t>(button)];
  const glm::vec2 at = Input::MousePosition();
  if (Input::GetMouseButtonDown(button)) {
    press.reset();
    if (PressTakenAbove(button)) return;
    press = Press{Input::MOUSE_TOUCH_ID, at, at};
    if (button == 0 && claimsPress && claimsPress()) Input::ClaimTouch(Input::MOUSE_TOUCH_ID);
    Raise(pointerDown, button, *press, at);
    return;
  }
  if (!press) return;
  if (at != press->last) {
    Raise(pointerDrag, button, *press, at);
    press->last = at;
  }
  // A button that is no longer held ends the press too, even if its release was not reported in
  // this frame.
  if (Input::GetMouseButtonUp(button) || !Input::GetMouseButton(button)) {
    Raise(pointerUp, button, *press, at);
    press.reset();
  }
}

void EditorPointerTrigger::TrackFinger() {
  const Engine::Touch* finger = nullptr;
  for (const Engine::Touch& touch : Input::Touches()) {
    // The mouse's touch is already followed by TrackMouse as button 0 and would raise its events
    // twice.
    if (touch.fingerId == Input::MOUSE_TOUCH_ID) continue;
    // With a finger tracked only its id matches; otherwise only a touch beginning in this frame
    // does.
    if (_finger ? touch.fingerId == _finger->pointerId : touch.phase == Engine::TouchPhase::Began) {
      finger = &touch;
      break;
    }
  }
  if (!finger) {
    _finger.reset();
    return;
  }
  if (finger->phase == Engine::TouchPhase::Began) {
    // A finger landing while another touch is down starts nothing, so a two-finger gesture draws
    // no stroke.
    if (finger->claimed || Engine::UI::EventSystem::PointerConsumed(finger->fingerId) || Input::TouchCount() > 1) return;
    _finger = Press{finger->fingerId, finger->position, finger->position};
    if (claimsPress && claimsPress()) Input::ClaimTouch(finger->fingerId);
    Raise(pointerDown, 0, *_finger, finger->position);
    return;
  }
  if (!_finger) return;
  if (finger->position != _finger->last) {
    Raise(pointerDrag, 0, *_finger, finger->position);
    _finger->last = finger->position;
  }
  if (!finger->IsActive()) {
    Raise(pointerUp, 0, *_finger, finger->position);
    _finger.reset();
  }
}

}  // namespace TolpaArrow
