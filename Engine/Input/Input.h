// Input: the touches, mouse and keys of the current frame. Events arrive at any time (from the
// window system, an input script or a test) and take effect together at the start of the next
// frame, so every component sees the same state for a whole frame. The mouse's primary button is
// also touch 0. Screen points are pixels with the origin at the lower left.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Engine/Input/KeyCode.h"
#include "Engine/Input/Touch.h"

namespace Engine {

class Input {
 public:
  static constexpr int MOUSE_TOUCH_ID = 0;
  static constexpr int MOUSE_BUTTONS = 3;  // primary, secondary, middle
  static constexpr std::size_t MAX_QUEUED_EVENTS = 10000;

  // Touches of this frame, including those that ended or were cancelled in it.
  static int TouchCount();
  // Throws std::out_of_range for an index outside 0..TouchCount()-1.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& Touches();
  static const Touch* FindTouch(int fingerId);

  static glm::vec2 MousePosition();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 MouseScrollDelta();

  // The game's keys: all read as up while a text field has the keyboard (see TakeKeyboard).
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool AnyKeyDown();

  // Text fields read the keys whoever has the keyboard.
  static bool GetTypingKey(KeyCode key);
  static bool GetTypingKeyDown(KeyCode key);
  static bool GetTypingKeyUp(KeyCode key);
  // The text typed this frame (UTF-8), for the text field that has the keyboard.
  static const std::string& TypedText();

  // Who holds the keyboard for typing: while any holder does, the game's key reads answer false.
  enum class KeyboardHolder { UiTextField, DeveloperOverlay };
  static void TakeKeyboard(KeyboardHolder holder, bool taken);
  static bool KeyboardTaken();

  // Marks a touch as taken by a layer above the game until it ends.
  static void ClaimTouch(int fingerId);
  static bool IsTouchClaimed(int fingerId);

  // Queued events. A second change of one touch, button or key within a frame (a press and its
  // release, or a press and the first move) waits for the next frame, so every began, moved and
  // ended phase is seen once.
  static void InjectPointerDown(const glm::vec2& position, int button = 0);
  static void InjectPointerMove(const glm::vec2& position);
  static void InjectPointerUp(const glm::vec2& position, int button = 0);
  static void InjectTouchDown(int fingerId, const glm::vec2& position);
  static void InjectTouchMove(int fingerId, const glm::vec2& position);
  static void InjectTouchUp(int fingerId, const glm::vec2& position);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  // Typed characters. Text and key changes are not mixed in one frame, so a field sees them in order.
  static void InjectText(std::string utf8);
  static void InjectWheel(const glm::vec2& delta);
  // Focus lost: every touch is cancelled and every held key and button released.
  static void InjectCancelAll();

  // Applies the queued events; the frame loop calls it at the start of every frame.
  static void BeginFrame();
};

}  // namespace Engine
