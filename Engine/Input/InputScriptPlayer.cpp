// Timed playing of input scripts.
#include "Engine/Input/InputScriptPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

// Plays timed events through the injector, driven by one Advance call per frame. Start injects an
// event's first action and, for taps, keys, drags and pinches, adds a Gesture to _active; later
// Advance calls run Step on it until it answers true and is removed. _next marks the first event
// not yet started and only moves forward, so the events must come sorted by time. The injector is
// held by reference and must outlive the player.
InputScriptPlayer::InputScriptPlayer(std::vector<ScriptEvent> events, int screenHeight, IInputInjector& injector)
    : _events(std::move(events)), _screenHeight(static_cast<float>(screenHeight)), _injector(injector) {}

// Flips y from a top-left to a lower-left origin: with a height of 1280, window y 900 becomes 380.
glm::vec2 InputScriptPlayer::ToScreen(const glm::vec2& windowPoint) const {
  return {windowPoint.x, _screenHeight - windowPoint.y};
}

// The small allowance in the time test starts an event whose time is missed by no more than
// rounding, rather than a frame late.
void InputScriptPlayer::Advance(double now) {
  // Running gestures step first, so a gesture started below begins with its first frame.
  std::erase_if(_active, [&](Gesture& gesture) { return Step(gesture, now); });
  while (_next < _events.size() && _events[_next].time <= now + 1e-9) Start(_events[_next++]);
}

void InputScriptPlayer::Start(const ScriptEvent& event) {
  const glm::vec2 p = ToScreen(event.position);
  switch (event.action) {
    case ScriptAction::Press: _injector.PointerDown(p, event.button); return;
    case ScriptAction::Move: _injector.PointerMove(p); return;
    case ScriptAction::Release: _injector.PointerUp(p, event.button); return;
    case ScriptAction::Text: _injector.Text(event.text); return;
    case ScriptAction::KeyDown: _injector.KeyDown(event.key); return;
    case ScriptAction::KeyUp: _injector.KeyUp(event.key); return;
    case ScriptAction::Wheel:
      _injector.PointerMove(p);
      _injector.Wheel(event.delta);
      return;
    case ScriptAction::Tap:
    case ScriptAction::Drag: _injector.PointerDown(p, event.button); break;
    case ScriptAction::Key: _injector.KeyDown(event.key); break;
    case ScriptAction::Pinch: break;
  }
  if (event.action == ScriptAction::Pinch) {
    const auto points = PinchPoints(event, 0);
    for (int i = 0; i < 2; ++i) _injector.TouchDown(PINCH_FINGERS[i], points[i]);
  }
  // Only actions that need later frames get here; the others have returned from the switch.
  _active.push_back({event});
}

std::array<glm::vec2, 2> InputScriptPlayer::PinchPoints(const ScriptEvent& e, float fraction) const {
  // Start small when spreading and wide when closing, so the fingers never meet.
  const float startSpread = e.scale >= 1 ? PINCH_SPREAD : PINCH_SPREAD / e.scale;
  const float half = 0.5f * startSpread * std::pow(e.scale, fraction);
  const glm::vec2 centre = ToScreen(e.position);
  return {centre - glm::vec2(half, 0), centre + glm::vec2(half, 0)};
}

bool InputScriptPlayer::Step(Gesture& gesture, double now) {
  ++gesture.frames;
  const ScriptEvent& e = gesture.event;
  switch (e.action) {
    case ScriptAction::Tap: _injector.PointerUp(ToScreen(e.position), e.button); return true;
    case ScriptAction::Key: _injector.KeyUp(e.key); return true;
    case ScriptAction::Drag:
    case ScriptAction::Pinch: {
      if (gesture.complete) {
        if (e.action == ScriptAction::Drag) {
          _injector.PointerUp(ToScreen(e.end), e.button);
        } else {
          const auto points = PinchPoints(e, 1);
          for (int i = 0; i < 2; ++i) _injector.TouchUp(PINCH_FINGERS[i], points[i]);
        }
        return true;
      }
      // Measured from the script's time, not from the frame the gesture began in, so a late start
      // catches up: a 0.4 s drag due at 4 is a quarter done at 4.1.
      const double elapsed = now - e.time;
      const float fraction = e.duration > 0 ? static_cast<float>(std::clamp(elapsed / e.duration, 0.0, 1.0)) : 1.0f;
      if (e.action == ScriptAction::Drag) {
        const glm::vec2 from = ToScreen(e.position), to = ToScreen(e.end);
        _injector.PointerMove(from + (to - from) * fraction);
      } else {
        const auto points = PinchPoints(e, fraction);
        for (int i = 0; i < 2; ++i) _injector.TouchMove(PINCH_FINGERS[i], points[i]);
      }
      gesture.complete = fraction >= 1.0f;
      return false;
    }
    default: return true;
  }
}

}  // namespace Engine
