// IInputInjector: where scripted input goes (Input itself in a run, a recorder in a test).
// Positions are screen points (pixels, lower-left origin); buttons are 0 primary, 1 secondary, 2 middle.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "Engine/Input/KeyCode.h"

namespace Engine {

class IInputInjector {
 public:
  virtual ~IInputInjector() = default;
  virtual void PointerDown(const glm::vec2& position, int button) = 0;
  virtual void PointerMove(const glm::vec2& position) = 0;
  virtual void PointerUp(const glm::vec2& position, int button) = 0;
  virtual void TouchDown(int fingerId, const glm::vec2& position) = 0;
  virtual void TouchMove(int fingerId, const glm::vec2& position) = 0;
  virtual void TouchUp(int fingerId, const glm::vec2& position) = 0;
  virtual void KeyDown(KeyCode key) = 0;
  virtual void KeyUp(KeyCode key) = 0;
  virtual void Text(const std::string& utf8) = 0;
  virtual void Wheel(float steps) = 0;
};

}  // namespace Engine
