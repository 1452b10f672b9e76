// Input state and its per-frame update.
#include "Engine/Input/Input.h"

#include <array>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Core/Runtime.h"
#include "Platform/StaticState.h"

namespace Engine {
namespace {

// Injected events wait in a queue and become readable state once per frame, when the runtime's
// input hook calls BeginFrame. BeginFrame clears the last frame's edges, then applies events in
// order until one would hide something the frame already shows; that event and those behind it
// wait for the next frame. A press and release arriving together are therefore seen on two
// successive frames. The getters read one shared InputState, created on first use.
constexpr std::size_t KEY_COUNT = static_cast<std::size_t>(KeyCode::Count);

// One injected event. The meaning of id depends on the kind, and a Wheel event carries its scroll
// delta in position.
struct QueuedEvent {
  enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text, Wheel, CancelAll };
  QueuedEvent(Kind k, int i = 0, glm::vec2 p = glm::vec2(0.0f), std::string t = {})
      : kind(k), id(i), position(p), text(std::move(t)) {}
  Kind kind;
  int id = 0;  // finger, button or key
  glm::vec2 position{0.0f};
  std::string text;  // typed text only
};

// Held flags last until a release, while down and up flags live for one frame. The lists touches
// and previous run in parallel, so an entry must be added to or erased from both at the same
// index.
struct InputState {
  std::vector<Touch> touches;
  std::vector<glm::vec2> previous;  // each touch's position at the end of the last frame
  std::deque<QueuedEvent> queue;
  std::array<bool, KEY_COUNT> keysHeld{}, keysDown{}, keysUp{};
  std::array<bool, Input::MOUSE_BUTTONS> buttonsHeld{}, buttonsDown{}, buttonsUp{};
  glm::vec2 mouse{0.0f};
  glm::vec2 wheel{0.0f};
  std::string typed;
  bool keyChangedThisFrame = false;
  unsigned keyboardHolders = 0;
  // Dies with this state, which tells the frame hook registered for it to stop acting.
  std::shared_ptr<bool> hookToken = std::make_shared<bool>(true);

  Touch* Find(int id) {
    for (auto& t : touches) {
      if (t.fingerId == id) return &t;
    }
    return nullptr;
  }
  bool Began(int id) {
    const Touch* t = Find(id);
    return t && t->phase == TouchPhase::Began;
  }
  // An ended touch stays in the list until the next BeginFrame, which is what makes this test
  // possible.
  bool EndedThisFrame(int id) {
    const Touch* t = Find(id);
    return t && !t->IsActive();
  }
};

// Kept apart from State so that the reset callback can empty the slot without creating a new
// state.
std::unique_ptr<InputState>& Slot() {
  static std::unique_ptr<InputState> state;
  return state;
}

InputState& State() {
  static Platform::StaticStateRegistration registration("Engine.Input", [] { Slot().reset(); });
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<InputState>();
    // After a reset the next call builds a new state and adds another hook. The old hook finds its
    // token expired and does nothing; otherwise BeginFrame would run twice a frame and the second
    // run would wipe the first one's edges.
    std::weak_ptr<bool> alive = slot->hookToken;
    Runtime::Get().AddFrameHook(
        FramePhase::Input, [alive] {
          if (alive.lock()) Input::BeginFrame();
        },
        Runtime::HOOK_ORDER_INPUT_DEVICE);
  }
  return *slot;
}

bool ValidButton(int button) { return button >= 0 && button < Input::MOUSE_BUTTONS; }
std::size_t KeyIndex(KeyCode key) { return static_cast<std::size_t>(key); }

void Queue(QueuedEvent event) {
  auto& state = State();
  // When the queue is full the newest event is dropped, and those already waiting keep their
  // order.
  if (state.queue.size() >= Input::MAX_QUEUED_EVENTS) return;  // a stalled loop must not grow without end
  state.queue.push_back(event);
}

// Tells whether applying the event now would overwrite or reorder something this frame must still
// report. Button 0 also drives the mouse touch, so its events are checked against both.
bool Conflicts(InputState& s, const QueuedEvent& e) {
  using Kind = QueuedEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      return s.buttonsUp[e.id] || (e.id == 0 && s.EndedThisFrame(Input::MOUSE_TOUCH_ID));
    case Kind::PointerUp: return s.buttonsDown[e.id] || (e.id == 0 && s.Began(Input::MOUSE_TOUCH_ID));
    // A move waits a frame after the press, so the Began touch is reported at the point where it
    // was pressed.
    case Kind::PointerMove: return s.Began(Input::MOUSE_TOUCH_ID);
    // An ended touch with this id is still listed; adding a second one would make Find return the
    // old entry.
    case Kind::TouchDown: return s.EndedThisFrame(e.id);
    case Kind::TouchMove:
    case Kind::TouchUp: return s.Began(e.id);
    // Key changes and typed text do not share a frame, since a reader could not tell their order.
    // Text "a", a Backspace press and text "b" take three frames.
    case Kind::KeyDown: return s.keysUp[e.id] || !s.typed.empty();
    case Kind::KeyUp: return s.keysDown[e.id] || !s.typed.empty();
    case Kind::Text: return s.keyChangedThisFrame;
    // Any press that began this frame must be seen before it is cancelled.
    case Kind::CancelAll: {
      for (const auto& t : s.touches) {
        if (t.phase == TouchPhase::Began) return true;
      }
      for (bool down : s.keysDown) {
        if (down) return true;
      }
      for (bool down : s.buttonsDown) {
        if (down) return true;
      }
      return false;
    }
    case Kind::Wheel: return false;
  }
  return false;
}

void TouchDown(InputState& s, int id, const glm::vec2& position) {
  if (Touch* t = s.Find(id); t && t->IsActive()) {
    t->position = position;  // already down: a repeated press only moves it
    return;
  }
  s.touches.push_back({id, position, {0, 0}, TouchPhase::Began, false});
  // The press point is also the baseline, keeping both lists the same length.
  s.previous.push_back(position);
}

void TouchMove(InputState& s, int id, const glm::vec2& position) {
  // Moves for an unknown or ended touch are ignored, so a mouse moving with no button held changes
  // just the mouse position.
  if (Touch* t = s.Find(id); t && t->IsActive()) t->position = position;
}

void TouchEnd(InputState& s, int id, const glm::vec2& position) {
  if (Touch* t = s.Find(id); t && t->IsActive()) {
    t->position = position;
    // The entry is marked, not erased, so that readers see the Ended phase for one frame.
    t->phase = TouchPhase::Ended;
  }
}

void Apply(InputState& s, const QueuedEvent& e) {
  using Kind = QueuedEvent::Kind;
  switch (e.kind) {
    case Kind::PointerDown:
      s.mouse = e.position;
      // A repeated press of a held button sets no second down edge.
      if (!s.buttonsHeld[e.id]) s.buttonsHeld[e.id] = s.buttonsDown[e.id] = true;
      if (e.id == 0) TouchDown(s, Input::MOUSE_TOUCH_ID, e.position);
      break;
    case Kind::PointerMove:
      s.mouse = e.position;
      TouchMove(s, Input::MOUSE_TOUCH_ID, e.position);
      break;
    case Kind::PointerUp:
      s.mouse = e.position;
      // A release without a press leaves no up edge.
      if (s.buttonsHeld[e.id]) {
        s.buttonsHeld[e.id] = false;
        s.buttonsUp[e.id] = true;
      }
      if (e.id == 0) TouchEnd(s, Input::MOUSE_TOUCH_ID, e.position);
      break;
    case Kind::TouchDown: TouchDown(s, e.id, e.position); break;
    case Kind::TouchMove: TouchMove(s, e.id, e.position); break;
    case Kind::TouchUp: TouchEnd(s, e.id, e.position); break;
    case Kind::KeyDown:
      if (!s.keysHeld[e.id]) s.keysHeld[e.id] = s.keysDown[e.id] = s.keyChangedThisFrame = true;
      break;
    case Kind::KeyUp:
      if (s.keysHeld[e.id]) {
        s.keysHeld[e.id] = false;
        s.keysUp[e.id] = s.keyChangedThisFrame = true;
      }
      break;
    case Kind::Text: s.typed += e.text; break;
    case Kind::Wheel: s.wheel += e.position; break;
    // Releases everything held. Buttons and keys report a normal up edge, while touches end as
    // Cancelled so that readers can tell this from a lifted finger.
    case Kind::CancelAll:
      for (auto& t : s.touches) {
        if (t.IsActive()) t.phase = TouchPhase::Cancelled;
      }
      for (std::size_t i = 0; i < KEY_COUNT; ++i) {
        if (s.keysHeld[i]) s.keysUp[i] = true;
        s.keysHeld[i] = false;
      }
      for (std::size_t i = 0; i < s.buttonsHeld.size(); ++i) {
        if (s.buttonsHeld[i]) s.buttonsUp[i] = true;
        s.buttonsHeld[i] = false;
      }
      break;
  }
}

}  // namespace

void Input::BeginFrame() {
  auto& s = State();
  // Touches that ended last frame are gone; the rest start the frame at rest.
  for (std::size_t i = s.touches.size(); i-- > 0;) {
    // Walking from the back keeps the indices still to be visited valid after an erase.
    if (!s.touches[i].IsActive()) {
      s.touches.erase(s.touches.begin() + static_cast<long>(i));
      s.previous.erase(s.previous.begin() + static_cast<long>(i));
    }
  }
  for (std::size_t i = 0; i < s.touches.size(); ++i) {
    // Taken before the queue is applied, so the delta below covers just this frame's events.
    s.previous[i] = s.touches[i].position;
    s.touches[i].phase = TouchPhase::Stationary;
    s.touches[i].deltaPosition = {0, 0};
  }
  s.keysDown.fill(false);
  s.keysUp.fill(false);
  s.buttonsDown.fill(false);
  s.buttonsUp.fill(false);
  s.wheel = {0, 0};
  s.typed.clear();
  s.keyChangedThisFrame = false;

  // With the edges cleared above, the first waiting event finds no conflict, so each frame with a
  // filled queue makes progress.
  while (!s.queue.empty() && !Conflicts(s, s.queue.front())) {
    Apply(s, s.queue.front());
    s.queue.pop_front();
  }

  for (std::size_t i = 0; i < s.touches.size(); ++i) {
    Touch& t = s.touches[i];
    // A new touch keeps its Began phase and zero delta for its first frame.
    if (t.phase == TouchPhase::Began) continue;
    // Several moves in one frame count as one: from 10 to 14 to 19 gives a delta of 9. An ended
    // touch gets its last movement too, but keeps its phase.
    t.deltaPosition = t.position - s.previous[i];
    if (t.phase == TouchPhase::Stationary && t.deltaPosition != glm::vec2(0.0f)) t.phase = TouchPhase::Moved;
  }
}

int Input::TouchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
  const auto& touches = State().touches;
  // A bad index throws, whereas FindTouch returns null for an unknown finger.
  if (index < 0 || index >= static_cast<int>(touches.size())) throw std::out_of_range("Input::GetTouch: no touch " + std::to_string(index));
  return touches[static_cast<std::size_t>(index)];
}

// This is the live list: BeginFrame erases and appends entries, so pointers and iterators into it
// should not be kept across frames.
const std::vector<Touch>& Input::Touches() { return State().touches; }
const Touch* Input::FindTouch(int fingerId) { return State().Find(fingerId); }

glm::vec2 Input::MousePosition() { return State().mouse; }
// The range test comes first because it guards the array access.
bool Input::GetMouseButton(int button) { return ValidButton(button) && State().buttonsHeld[button]; }
bool Input::GetMouseButtonDown(int button) { return ValidButton(button) && State().buttonsDown[button]; }
bool Input::GetMouseButtonUp(int button) { return ValidButton(button) && State().buttonsUp[button]; }
glm::vec2 Input::MouseScrollDelta() { return State().wheel; }

// Reads as not pressed while anyone holds the keyboard. The typing variants skip that test, so the
// holder itself can still read keys.
bool Input::GetKey(KeyCode key) { return !KeyboardTaken() && GetTypingKey(key); }
bool Input::GetKeyDown(KeyCode key) { return !KeyboardTaken() && GetTypingKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return !KeyboardTaken() && GetTypingKeyUp(key); }
bool Input::AnyKeyDown() {
  if (KeyboardTaken()) return false;
  for (bool down : State().keysDown) {
    if (down) return true;
  }
  return false;
}

bool Input::GetTypingKey(KeyCode key) { return KeyIndex(key) < KEY_COUNT && State().keysHeld[KeyIndex(key)]; }
bool Input::GetTypingKeyDown(KeyCode key) { return KeyIndex(key) < KEY_COUNT && State().keysDown[KeyIndex(key)]; }
bool Input::GetTypingKeyUp(KeyCode key) { return KeyIndex(key) < KEY_COUNT && State().keysUp[KeyIndex(key)]; }
const std::string& Input::TypedText() { return State().typed; }

void Input::TakeKeyboard(KeyboardHolder holder, bool taken) {
  // Each holder has its own bit, so the keyboard is free again when the last one lets go: with
  // bits 0 and 2 set, releasing 0 leaves it taken. Taking it twice needs just one release.
  const unsigned bit = 1u << static_cast<unsigned>(holder);
  auto& holders = State().keyboardHolders;
  holders = taken ? (holders | bit) : (holders & ~bit);
}
bool Input::KeyboardTaken() { return State().keyboardHolders != 0; }

void Input::ClaimTouch(int fingerId) {
  // The claim lasts until the touch is removed, as BeginFrame does not clear it. An id not in the
  // list is ignored.
  if (Touch* t = State().Find(fingerId)) t->claimed = true;
}

bool Input::IsTouchClaimed(int fingerId) {
  const Touch* t = State().Find(fingerId);
  return t && t->claimed;
}

void Input::InjectPointerDown(const glm::vec2& position, int button) {
  // Buttons are checked before queueing because Conflicts and Apply index their arrays with the id
  // unchecked.
  if (ValidButton(button)) Queue({QueuedEvent::Kind::PointerDown, button, position});
}
void Input::InjectPointerMove(const glm::vec2& position) { Queue({QueuedEvent::Kind::PointerMove, 0, position}); }
void Input::InjectPointerUp(const glm::vec2& position, int button) {
  if (ValidButton(button)) Queue({QueuedEvent::Kind::PointerUp, button, position});
}
void Input::InjectTouchDown(int fingerId, const glm::vec2& position) {
  Queue({QueuedEvent::Kind::TouchDown, fingerId, position});
}
void Input::InjectTouchMove(int fingerId, const glm::vec2& position) {
  Queue({QueuedEvent::Kind::TouchMove, fingerId, position});
}
void Input::InjectTouchUp(int fingerId, const glm::vec2& position) {
  Queue({QueuedEvent::Kind::TouchUp, fingerId, position});
}
void Input::InjectKeyDown(KeyCode key) {
  // The same holds for keys: None and values outside the key arrays do not enter the queue.
  if (key != KeyCode::None && KeyIndex(key) < KEY_COUNT) Queue({QueuedEvent::Kind::KeyDown, static_cast<int>(key), {}});
}
void Input::InjectKeyUp(KeyCode key) {
  if (key != KeyCode::None && KeyIndex(key) < KEY_COUNT) Queue({QueuedEvent::Kind::KeyUp, static_cast<int>(key), {}});
}
void Input::InjectText(std::string utf8) {
  if (!utf8.empty()) Queue({QueuedEvent::Kind::Text, 0, {}, std::move(utf8)});
}
void Input::InjectWheel(const glm::vec2& delta) { Queue({QueuedEvent::Kind::Wheel, 0, delta}); }
void Input::InjectCancelAll() { Queue({QueuedEvent::Kind::CancelAll, 0, {}}); }

}  // namespace Engine
