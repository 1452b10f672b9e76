// InputInjector: scripted input into Input's queue.
#pragma once

#include "Engine/Input/IInputInjector.h"
#include "Engine/Input/Input.h"

namespace Engine {

// Passes scripted input on to Input's static queue, one call for one, so script events go through
// the same Inject functions as the window's events and take effect at the next Input::BeginFrame.
// The class keeps no state of its own; the queue belongs to Input. Wheel steps become the vertical
// part of the scroll delta, with 0 sideways.
class InputInjector final : public IInputInjector {
 public:
  void PointerDown(const glm::vec2& position, int button) override { Input::InjectPointerDown(position, button); }
  void PointerMove(const glm::vec2& position) override { Input::InjectPointerMove(position); }
  void PointerUp(const glm::vec2& position, int button) override { Input::InjectPointerUp(position, button); }
  void TouchDown(int fingerId, const glm::vec2& position) override { Input::InjectTouchDown(fingerId, position); }
  void TouchMove(int fingerId, const glm::vec2& position) override { Input::InjectTouchMove(fingerId, position); }
  void TouchUp(int fingerId, const glm::vec2& position) override { Input::InjectTouchUp(fingerId, position); }
  void KeyDown(KeyCode key) override { Input::InjectKeyDown(key); }
  void KeyUp(KeyCode key) override { Input::InjectKeyUp(key); }
  void Text(const std::string& utf8) override { Input::InjectText(utf8); }
  void Wheel(float steps) override { Input::InjectWheel({0.0f, steps}); }
};

}  // namespace Engine
