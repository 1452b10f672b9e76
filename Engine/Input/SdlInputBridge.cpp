// SDL input events to Input.
#include "Engine/Input/SdlInputBridge.h"

#include <SDL.h>

#include "Engine/Input/Input.h"

namespace Engine {
namespace {

// Translates SDL events into calls on Input's queue. Feed switches on the event type, turns
// positions into pixels with the origin at the lower left, and maps keys, buttons and fingers to
// Input's own values through ToKeyCode, ToButton and FingerId. _fingers holds the number of each
// finger from its down event to its up event. Feed answers true for the event types it knows, even
// when it drops the event, and false for the rest.
KeyCode ToKeyCode(SDL_Keycode key) {
  // SDL's codes run in sequence for a to z, and so do KeyCode's, so an offset is enough: c is A
  // plus 2. The digits and F1 to F12 work alike, so these three runs of KeyCode must stay unbroken
  // and in order.
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
  switch (key) {
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_AC_BACK: return KeyCode::Escape;  // a phone's Back
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: return KeyCode::None;
  }
}

// SDL numbers the middle button 2 and the right one 3, the reverse of Input's order, so
// subtracting one would swap them. Other buttons give -1 and Feed drops them.
int ToButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// Gives SDL's finger id a small number that stays the same while the finger is down. With 1, 2 and
// 3 in use, lifting 2 makes 2 the number of the next finger. Without create, an unknown finger
// answers -1 and nothing is stored.
int SdlInputBridge::FingerId(std::int64_t sdlFinger, bool create) {
  if (auto it = _fingers.find(sdlFinger); it != _fingers.end()) return it->second;
  if (!create) return -1;
  // The lowest free number from 1 (0 is the mouse).
  auto taken = [this](int candidate) {
    for (const auto& [finger, used] : _fingers) {
      if (used == candidate) return true;
    }
    return false;
  };
  int id = 1;
  while (taken(id)) ++id;
  _fingers.emplace(sdlFinger, id);
  return id;
}

bool SdlInputBridge::Feed(const SDL_Event& event, int screenWidth, int screenHeight) {
  const float height = static_cast<float>(screenHeight);
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;  // fingers arrive as fingers
      const int button = ToButton(event.button.button);
      if (button < 0) return true;
      const glm::vec2 p(static_cast<float>(event.button.x), height - static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        Input::InjectPointerDown(p, button);
      } else {
        Input::InjectPointerUp(p, button);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      Input::InjectPointerMove({static_cast<float>(event.motion.x), height - static_cast<float>(event.motion.y)});
      return true;
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // With flipped scrolling SDL reports the amounts with the opposite sign; multiplying by -1
      // turns them back.
      const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Input::InjectWheel({event.wheel.preciseX * sign, event.wheel.preciseY * sign});
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger positions as fractions of the window, unlike the mouse's pixels, so they
      // are scaled first. At a height of 1000, a y of 0.25 from the top becomes 750 from the
      // bottom.
      const glm::vec2 p(event.tfinger.x * static_cast<float>(screenWidth), height - event.tfinger.y * height);
      // Only a down event may create a number, so a motion or up event for a finger that is not in
      // the map is dropped.
      const int id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      if (event.type == SDL_FINGERDOWN) {
        Input::InjectTouchDown(id, p);
      } else if (event.type == SDL_FINGERMOTION) {
        Input::InjectTouchMove(id, p);
      } else {
        Input::InjectTouchUp(id, p);
        // Frees the number for a later finger; without this the map would grow and numbers would
        // keep climbing.
        _fingers.erase(event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_TEXTINPUT: Input::InjectText(event.text.text); return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat by the reader's own clock (a text field's Backspace), not by the window's.
      if (event.key.repeat) return true;
      const KeyCode key = ToKeyCode(event.key.keysym.sym);
      // A key with no KeyCode is dropped here, yet still reported as handled.
      if (key == KeyCode::None) return true;
      if (event.type == SDL_KEYDOWN) {
        Input::InjectKeyDown(key);
      } else {
        Input::InjectKeyUp(key);
      }
      return true;
    }
    default: return false;
  }
}

}  // namespace Engine
